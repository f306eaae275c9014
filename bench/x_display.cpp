/*
 * Wraps an X connection for the bench. It requires the DAMAGE and XTEST extensions, watches the
 * root window's children, and keeps each top-level window's geometry, mapping state and the region
 * drawn since it was mapped. handleEvents must be called to drain pending events into take, which
 * updates that list. take also records in completeFrame the first moment a mapped window's damage
 * covers all of its on-screen part. click and pressControlTab inject input through XTEST, and
 * requestClose goes through the support helper.
 */
#include "x_display.h"

#include "tests/support/x_close_request.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

// Windows go away under our feet (a program that ends); requests about them then fail harmlessly.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr))
{
    if (!display_)
        throw std::runtime_error("cannot open the X display");
    int damageError = 0, opcode = 0, testEvent = 0, testError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &damageError))
        throw std::runtime_error("the X server has no DAMAGE extension");
    if (!XQueryExtension(display_, "XTEST", &opcode, &testEvent, &testError)
        || !XTestQueryExtension(display_, &testEvent, &testError, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    // Xlib's error handler is process-wide, so from here on every X error in the process is
    // dropped silently.
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, root, &attributes);
    screen_ = QRect(0, 0, attributes.width, attributes.height);
    // SubstructureNotify on the root delivers the create, configure, map, unmap and destroy events
    // of its children that take relies on. Windows created before this call are never tracked.
    XSelectInput(display_, root, SubstructureNotifyMask);
    XFlush(display_);
}

XDisplay::~XDisplay()
{
    XCloseDisplay(display_);
}

void XDisplay::handleEvents()
{
    // XPending does not block, so the loop returns as soon as the queue is empty.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        take(event);
    }
}

XDisplay::TopLevel *XDisplay::find(Window window)
{
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [window](const TopLevel &top) { return top.id == window; });
    return found == windows_.end() ? nullptr : &*found;
}

void XDisplay::take(const XEvent &event)
{
    const Window root = DefaultRootWindow(display_);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        const XCreateWindowEvent &created = event.xcreatewindow;
        // Watched from its creation on, so that no drawing after its mapping can be missed.
        XDamageCreate(display_, created.window, XDamageReportRawRectangles);
        // New windows are appended, keeping the list in creation order, which shownWindow depends
        // on.
        TopLevel &top = windows_.emplace_back();
        top.id = created.window;
        top.geometry = QRect(created.x, created.y, created.width, created.height);
    } else if (event.type == ConfigureNotify) {
        if (TopLevel *top = find(event.xconfigure.window)) {
            const XConfigureEvent &configured = event.xconfigure;
            top->geometry = QRect(configured.x, configured.y, configured.width, configured.height);
        }
    } else if (event.type == MapNotify) {
        if (TopLevel *top = find(event.xmap.window)) {
            top->mapped = true;
            // Mapping clears the drawn region so that only drawing after the window appears
            // counts. completeFrame is left as it was.
            top->drawn = QRegion();
        }
    } else if (event.type == UnmapNotify) {
        if (TopLevel *top = find(event.xunmap.window))
            top->mapped = false;
    } else if (event.type == DestroyNotify) {
        // Removes the destroyed window and all of its state from the list.
        std::erase_if(windows_,
                      [&](const TopLevel &top) { return top.id == event.xdestroywindow.window; });
    } else if (event.type == damageEvent_ + XDamageNotify) {
        const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
        TopLevel *top = find(damage.drawable);
        // Damage to untracked or unmapped windows adds nothing.
        if (!top || !top->mapped)
            return;
        top->drawn += QRect(damage.area.x, damage.area.y, damage.area.width, damage.area.height);
        // The visible part in window coordinates: the screen shifted by the window's origin, cut
        // to the window's size. An 800-pixel-wide window at x 900 on a 1024-pixel-wide screen
        // keeps columns 0–123.
        const QRegion onScreen(screen_.translated(-top->geometry.topLeft())
                               & QRect(QPoint(0, 0), top->geometry.size()));
        // Set once, at the first damage after which no visible pixel is left undrawn.
        if (!top->completeFrame && onScreen.subtracted(top->drawn).isEmpty())
            top->completeFrame = std::chrono::steady_clock::now();
    }
}

const XDisplay::TopLevel *XDisplay::shownWindow() const
{
    // Searched from the end, so the most recently created mapped window is returned.
    const auto found = std::find_if(windows_.rbegin(), windows_.rend(),
                                    [](const TopLevel &top) { return top.mapped; });
    return found == windows_.rend() ? nullptr : &*found;
}

void XDisplay::clearDrawn(Window window)
{
    if (TopLevel *top = find(window))
        top->drawn = QRegion();
}

void XDisplay::click(QPoint onScreen)
{
    // Screen -1 and CurrentTime move the pointer on the current screen at once. The press and
    // release follow with no delay between them.
    XTestFakeMotionEvent(display_, -1, onScreen.x(), onScreen.y(), CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XFlush(display_);
}

void XDisplay::pressControlTab()
{
    // Keycodes come from the server's keymap. Control is held around the Tab press and release,
    // the order of a user's chord.
    const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
    const KeyCode tab = XKeysymToKeycode(display_, XK_Tab);
    XTestFakeKeyEvent(display_, control, True, CurrentTime);
    XTestFakeKeyEvent(display_, tab, True, CurrentTime);
    XTestFakeKeyEvent(display_, tab, False, CurrentTime);
    XTestFakeKeyEvent(display_, control, False, CurrentTime);
    XFlush(display_);
}

void XDisplay::requestClose(Window window)
{
    support::requestWindowClose(display_, window);
}

} // namespace bench
