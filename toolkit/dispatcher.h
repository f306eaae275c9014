#pragma once

#include "error_box.h"

#include <functional>

namespace toolkit {

// The one point through which every handler runs. A failure inside a handler skips the rest of
// it, keeps what it changed, and is shown in the error box; then the program goes on. After each
// handler, and before its error box, `afterHandler` runs.
class Dispatcher {
public:
    explicit Dispatcher(ErrorBox &errorBox, std::function<void()> afterHandler = {})
        : errorBox_(errorBox),
          afterHandler_(std::move(afterHandler))
    {
    }

    void run(const std::function<void()> &handler) noexcept;

private:
    ErrorBox &errorBox_;
    std::function<void()> afterHandler_;
};

} // namespace toolkit
