#pragma once

#include <QRect>
#include <QRegion>
#include <X11/Xlib.h>
#include <chrono>
#include <optional>
#include <vector>

namespace bench {

// The X display the measured programs run on, watched from outside: every top-level window
// that appears, its place, whether it is mapped, and what has been drawn into it (DAMAGE
// extension); and a user's clicks and keys (XTEST extension).
class XDisplay {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    struct TopLevel {
        Window id = 0;
        QRect geometry; // on the screen
        bool mapped = false;
        QRegion drawn; // in the window, since it was mapped or since clearDrawn()
        // When everything of it that lies on the screen had been drawn since it was mapped.
        std::optional<TimePoint> completeFrame;
    };

    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    int fd() const { return ConnectionNumber(display_); }
    // Takes in every event that has arrived.
    void handleEvents();

    // The most recently created top-level window that is mapped, if any.
    const TopLevel *shownWindow() const;
    void clearDrawn(Window window);

    void click(QPoint onScreen);
    void pressControlTab();
    // Asks the window to close, as its title bar's close box does.
    void requestClose(Window window);

private:
    TopLevel *find(Window window);
    void take(const XEvent &event);

    Display *display_;
    int damageEvent_ = 0;
    QRect screen_;
    std::vector<TopLevel> windows_; // in creation order
};

} // namespace bench
