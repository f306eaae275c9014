#pragma once

#include "draw/clock.h"
#include "pages/tform1.h"
#include "recording_error_box.h"
#include "virtual_time.h"

#include <memory>

namespace support {

// The program's window on virtual time: virtual timers, a clock that follows them from a chosen
// time of day (or stands still there), and an error box that records instead of waiting for a
// user. Virtual time 0 is the moment the window was made.
struct TestWindow {
    explicit TestWindow(draw::TimeOfDay clockAtZero = {12, 0, 0, 0}, bool clockFrozen = false)
        : clock(timers, clockAtZero, clockFrozen),
          form(timers, errorBox, clock)
    {
    }

    VirtualTimerService timers;
    VirtualClock clock;
    RecordingErrorBox errorBox;
    TForm1 form;
};

// A window as above, shown, with the events of its showing handled: on the offscreen platform
// it is then also the active window, and its start-up handler has run.
std::unique_ptr<TestWindow> shownWindow(draw::TimeOfDay clockAtZero = {12, 0, 0, 0},
                                        bool clockFrozen = false);

} // namespace support
