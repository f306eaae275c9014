#include "result_history.h"

#include "draw/box_ways.h"
#include "pages.h"
#include "window_keys.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace pages {

namespace {

constexpr auto headings = std::to_array<std::string_view>({"時刻", "ゲーム", "数字", "買い方"});

constexpr toolkit::ListWindow::Settings listSettings {
    .title = "これまでの結果",
    .headings = headings,
    .maxRows = keptResults,
    .font = toolkit::TFont {proportionalGothic, 12, toolkit::TColor::clWindowText},
    .copiedMessage = "%1 行をコピーしました",
};

std::string clockText(const draw::TimeOfDay &time)
{
    std::array<char, 16> text {};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text.data();
}

// The page that `control` lies on, or none.
const Page *pageOf(const toolkit::TControl &control)
{
    for (const toolkit::TControl *inner = &control; inner; inner = inner->Parent()) {
        for (const Page *page : windowPages) {
            if (inner->Name() == page->tab.common.name)
                return page;
        }
    }
    return nullptr;
}

} // namespace

std::string boxBetText(std::string_view digits)
{
    const std::optional<int> ways = draw::boxWays(digits);
    if (!ways)
        return {};
    if (*ways == 1)
        return "ストレートのみ";
    return "ボックス " + std::to_string(*ways) + "通り";
}

ResultHistory::ResultHistory(TForm1 &form, const draw::Clock &clock)
    : form_(form),
      clock_(clock),
      list_(new toolkit::ListWindow(form.widget(), listSettings))
{
    form.OnResult = [this](const toolkit::TControl &trigger) { add(trigger); };
    form.addKey(historyKey.keys, listSettings.title, [this] { list_->open(); });
}

void ResultHistory::add(const toolkit::TControl &trigger)
{
    const Page *page = pageOf(trigger);
    const std::string digits = form_.copiedText(trigger).toStdString();
    const std::array<std::string, 4> row {
        clockText(clock_.localTimeOfDay()),
        page ? std::string(page->tab.common.caption) : std::string(),
        digits,
        page && page->sellsBoxBets ? boxBetText(digits) : std::string(),
    };
    list_->addRow(row);
}

} // namespace pages
