// Why a key did nothing, in the words a screen reader hears: the only key the window refuses with
// words is Start's, on a page whose Start panel is locked.

#include "pages.h"
#include "toolkit/text.h"
#include "window_keys.h"

#include <algorithm>
#include <string_view>

using namespace pages;

namespace {

constexpr std::string_view drawRunning = "抽選中のためスタートできません";
constexpr std::string_view drawStopped = "抽選が途中で止まったため、スタートできません";

// Whether a timer of the page that moves the shared counter runs: such a timer is the draw's.
bool drawRuns(const TForm1 &form, const Page &page)
{
    return std::ranges::any_of(page.timers, [&](const TimerRow &row) {
        const auto effect = std::ranges::find(page.tickEffects, row.name, &TickEffect::timer);
        return effect != page.tickEffects.end() && effect->counter != TickEffect::Counter::Keeps
            && (form.*row.timer)->Enabled();
    });
}

} // namespace

// The Start key found its page's Start panel locked: the page's draw is running, or it stopped
// unfinished (another page's draw took its count, or the system refused a timer) and left Start
// locked. Nothing to say of a control that is no page's Start.
QString TForm1::keyRefusal(const toolkit::TControl &control) const
{
    const Page *page = pageOf(control);
    if (!page || control.Shortcut() != startKey.keys)
        return {};
    return toolkit::toQString(drawRuns(*this, *page) ? drawRunning : drawStopped);
}
