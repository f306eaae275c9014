#include "result_history.h"

#include "draw/box_ways.h"
#include "faces.h"
#include "toolkit/form.h"
#include "window_keys.h"

#include <algorithm>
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
    .copiedNotice = "%1行をコピーしました",
    .nothingToCopyNotice = "コピーする行がありません",
};

// What the history key does, as the tabs' descriptions tell it after the key.
constexpr std::string_view opensList = "これまでの結果を表示";

std::string clockText(const draw::TimeOfDay &time)
{
    std::array<char, 16> text {};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text.data();
}

// The row of a result that appeared at `time`: its game, its digits as seen and, where heard
// otherwise, as heard, and the box ways of a game that sells box bets (its row's remark,
// winLabel in page_rows.h).
std::array<toolkit::ListWindow::Cell, 4> rowOf(const toolkit::ShownResult &result,
                                               const std::string &time)
{
    const toolkit::ResultInit &about = result.trigger->Result();
    const std::string digits = result.text.toStdString();
    return {{
        {time},
        {std::string(about.title)},
        {digits, result.spoken == result.text ? std::string() : result.spoken.toStdString()},
        {about.remark ? about.remark(digits) : std::string()},
    }};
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

ResultHistory::ResultHistory(toolkit::TForm &form, const draw::Clock &clock)
    : clock_(clock),
      list_(new toolkit::ListWindow(form.widget(), listSettings))
{
    form.results().listen([this](toolkit::ResultChange change, const toolkit::ShownResult &result) {
        follow(change, result);
    });
    form.addKey(historyKey.keys, opensList, [this] { list_->open(); });
}

void ResultHistory::follow(toolkit::ResultChange change, const toolkit::ShownResult &result)
{
    const auto followed = std::ranges::find(following_, result.trigger, &Following::trigger);
    if (change == toolkit::ResultChange::Ended) {
        if (followed != following_.end())
            following_.erase(followed);
        return;
    }
    if (change == toolkit::ResultChange::Changed && followed != following_.end()) {
        list_->changeRow(followed->row, rowOf(result, followed->time));
        return;
    }
    const std::string time = clockText(clock_.localTimeOfDay());
    following_.push_back({result.trigger, list_->addRow(rowOf(result, time)), time});
}

} // namespace pages
