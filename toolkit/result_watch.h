#pragma once

#include <functional>
#include <span>
#include <vector>

namespace toolkit {

class TControl;

// Tells when a window shows a new result. A control whose row names controls to copy
// (ControlInit::copies) stands for a result, which is complete from the moment that control
// becomes visible; it is looked at once each handler has finished, so that a result is told once,
// settled, whatever page it lies on.
class ResultWatch {
public:
    // Finds the controls that stand for results, once the window is built.
    void layoutFinished(std::span<TControl *const> controls);
    // A handler has finished: calls `shown` with each such control that has become visible since
    // the last call, in creation order.
    void handlerFinished(const std::function<void(const TControl &trigger)> &shown);

private:
    struct Watched {
        const TControl *trigger;
        bool visible; // when last looked at
    };
    std::vector<Watched> watched_;
};

} // namespace toolkit
