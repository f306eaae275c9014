// Helper of the real-window test, run on the X display under test:
//   window_check match SCREEN.png X Y REFERENCE.png...
//       grabs the screen into SCREEN.png and compares it with each reference, a picture of the
//       window's client area placed at (X, Y) on the screen; exits 0 when one matches
//   window_check close WINDOW
//       asks the window to close, as its title bar's close box does (WM_DELETE_WINDOW)

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Pixels that may differ: none are expected, a few are tolerated for antialiasing of the
// scaled pictures between the two platforms.
constexpr int toleratedPixels = 40;

int differingPixels(const QImage &screen, const QImage &reference, QPoint at)
{
    int differing = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QPoint onScreen = at + QPoint(x, y);
            if (!screen.rect().contains(onScreen))
                continue;
            if (screen.pixel(onScreen) != reference.pixel(x, y))
                ++differing;
        }
    }
    return differing;
}

int match(int argc, char *argv[])
{
    if (argc < 6)
        return 2;
    QGuiApplication application(argc, argv);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    screen.save(QString::fromLocal8Bit(argv[2]));
    const QPoint at(std::atoi(argv[3]), std::atoi(argv[4]));
    for (int i = 5; i < argc; ++i) {
        const QImage reference
            = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_RGB32);
        if (reference.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        const int differing = differingPixels(screen, reference, at);
        std::printf("%s: %d pixels differ\n", argv[i], differing);
        if (differing <= toleratedPixels)
            return 0;
    }
    return 1;
}

bool sendClose(Display *display, Window window)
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

int close(const char *window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const bool sent = sendClose(display, std::strtoul(window, nullptr, 0));
    XCloseDisplay(display);
    return sent ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "match") == 0)
        return match(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return close(argv[2]);
    std::fprintf(stderr,
                 "usage: window_check match SCREEN.png X Y REFERENCE.png... | close WINDOW\n");
    return 2;
}
