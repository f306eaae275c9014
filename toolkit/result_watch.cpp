#include "result_watch.h"

#include "control.h"

namespace toolkit {

void ResultWatch::layoutFinished(std::span<TControl *const> controls)
{
    for (const TControl *control : controls) {
        if (!control->Copies().empty())
            watched_.push_back({control, control->Visible()});
    }
}

void ResultWatch::handlerFinished(const std::function<void(const TControl &trigger)> &shown)
{
    for (Watched &result : watched_) {
        const bool visible = result.trigger->Visible();
        if (visible && !result.visible && shown)
            shown(*result.trigger);
        result.visible = visible;
    }
}

} // namespace toolkit
