// Helper of the real-window tests, run on the X display under test:
//   window_check grab SCREEN.png
//       grabs the whole screen into SCREEN.png
//   window_check match SCREEN.png X Y REFERENCE.png...
//       compares a grabbed screen with each reference, a picture of the window's client area
//       placed at (X, Y) on the screen; exits 0 when one matches
//   window_check close WINDOW
//       asks the window to close, as its title bar's close box does (WM_DELETE_WINDOW)
//   window_check placement WINDOW
//       prints where the window's client area lies on the screen and the frame's borders as the
//       window manager announces them: X Y LEFT RIGHT TOP BOTTOM (no window manager: no borders)
//   window_check icon-sizes WINDOW
//       prints the sizes of the icon images the window offers (_NET_WM_ICON), as WxH words
//   window_check window-manager
//       exits 0 when a window manager announces itself on the display (_NET_SUPPORTING_WM_CHECK)

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// After Qt's headers: Xlib defines macros that Qt's own names would clash with.
#include "tests/support/x_close_request.h"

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

int grab(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    return screen.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 2;
}

int match(int argc, char *argv[])
{
    const QImage screen
        = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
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

int close(const char *window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const bool sent = support::requestWindowClose(display, std::strtoul(window, nullptr, 0));
    XCloseDisplay(display);
    return sent ? 0 : 1;
}

// A 32-bit CARDINAL property of a window; Xlib hands such items over as longs.
std::vector<unsigned long> cardinals(Display *display, Window window, const char *property)
{
    constexpr long longestRead = 1 << 22; // in 32-bit items: icons up to 2048 x 2048
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *value = nullptr;
    std::vector<unsigned long> numbers;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, longestRead,
                           False, XA_CARDINAL, &type, &format, &items, &after, &value)
            == Success
        && value) {
        if (format == 32) {
            const auto *first = reinterpret_cast<const unsigned long *>(value);
            numbers.assign(first, first + items);
        }
        XFree(value);
    }
    return numbers;
}

int placement(const char *window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window id = std::strtoul(window, nullptr, 0);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::vector<unsigned long> borders = cardinals(display, id, "_NET_FRAME_EXTENTS");
    borders.resize(4);
    XCloseDisplay(display);
    std::printf("%d %d %lu %lu %lu %lu\n", x, y, borders[0], borders[1], borders[2], borders[3]);
    return 0;
}

int iconSizes(const char *window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const std::vector<unsigned long> icons
        = cardinals(display, std::strtoul(window, nullptr, 0), "_NET_WM_ICON");
    XCloseDisplay(display);
    // Each image: width, height, then width x height ARGB pixels.
    for (std::size_t at = 0; at + 1 < icons.size(); at += 2 + icons[at] * icons[at + 1])
        std::printf("%lux%lu ", icons[at], icons[at + 1]);
    std::printf("\n");
    return 0;
}

int windowManager()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *value = nullptr;
    const bool announced
        = XGetWindowProperty(display, DefaultRootWindow(display),
                             XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                             XA_WINDOW, &type, &format, &items, &after, &value)
            == Success
        && items == 1;
    if (value)
        XFree(value);
    XCloseDisplay(display);
    return announced ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "grab") == 0)
        return grab(argc, argv);
    if (argc >= 6 && std::strcmp(argv[1], "match") == 0)
        return match(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return close(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "placement") == 0)
        return placement(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "icon-sizes") == 0)
        return iconSizes(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "window-manager") == 0)
        return windowManager();
    std::fprintf(stderr,
                 "usage: window_check grab SCREEN.png | match SCREEN.png X Y REFERENCE.png..."
                 " | close WINDOW"
                 " | placement WINDOW | icon-sizes WINDOW | window-manager\n");
    return 2;
}
