#include "start_refusal.h"

#include "pages.h"
#include "toolkit/text.h"
#include "window_keys.h"

#include <algorithm>
#include <string_view>

namespace pages {

namespace {

constexpr std::string_view drawRunning = "抽選中のためスタートできません";
constexpr std::string_view drawStopped = "抽選が途中で止まったため、スタートできません";

// Whether a timer of the page that moves the shared counter runs: such a timer is the draw's.
bool drawRuns(TForm1 &form, const Page &page)
{
    return std::ranges::any_of(page.timers, [&](const TimerRow &row) {
        const auto effect = std::ranges::find(page.tickEffects, row.name, &TickEffect::timer);
        return effect != page.tickEffects.end() && effect->counter != TickEffect::Counter::Keeps
            && (form.*row.timer)->Enabled();
    });
}

} // namespace

QString whyStartIsLocked(TForm1 &form, const toolkit::TControl &start)
{
    const Page *page = pageOf(start);
    if (!page || start.Shortcut() != startKey.keys)
        return {};
    return toolkit::toQString(drawRuns(form, *page) ? drawRunning : drawStopped);
}

} // namespace pages
