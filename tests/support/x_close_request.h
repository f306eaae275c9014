#pragma once

#include <X11/Xlib.h>
#include <cstring>

namespace support {

// Asks a window to close, as its title bar's close box does (WM_DELETE_WINDOW); true when the
// request was sent. (Xlib defines macros that clash with names in Qt: include this after Qt.)
inline bool requestWindowClose(Display *display, Window window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return sent != 0;
}

} // namespace support
