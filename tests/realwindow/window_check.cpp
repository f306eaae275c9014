// Helper of the real-window tests, run on the X display under test:
//   window_check grab SCREEN.png
//       grabs the whole screen into SCREEN.png
//   window_check match SCREEN.png X Y REFERENCE.png...
//       compares a grabbed screen with each reference, a picture of the window's client area
//       placed at (X, Y) on the screen; exits 0 when one matches. Prints for each how many pixels
//       differ and the rectangle that holds them, in the window's coordinates
//   window_check close WINDOW
//       asks the window to close, as its title bar's close box does (WM_DELETE_WINDOW)
//   window_check placement WINDOW
//       prints where the window's client area lies on the screen and the frame's borders as the
//       window manager announces them: X Y LEFT RIGHT TOP BOTTOM (no window manager: no borders)
//   window_check icon-sizes WINDOW
//       prints the sizes of the icon images the window offers (_NET_WM_ICON), as WxH words
//   window_check window-manager
//       exits 0 when a window manager announces itself on the display (_NET_SUPPORTING_WM_CHECK)
//       and manages a window: a probe window of its own, mapped, gets its WM_STATE within a
//       second (a window manager announces itself before it has finished starting, and a window
//       mapped before then may wait long for it on a busy machine)
//   window_check state WINDOW
//       prints the window's state as the window manager and the X server hold it, one line each:
//       "WM_STATE Normal" (Iconic, Withdrawn; none if unset), "map IsViewable" (IsUnmapped,
//       IsUnviewable), "_NET_WM_STATE" and its atoms, "client X Y WIDTH HEIGHT" (the client area
//       on the screen) and "frame X Y WIDTH HEIGHT" (the client area and the frame's borders as
//       _NET_FRAME_EXTENTS announces them)
//   window_check work-area
//       prints the work area of the current desktop (_NET_WORKAREA): X Y WIDTH HEIGHT
//   window_check clipboard
//       prints the text the CLIPBOARD selection's owner gives when a pasting client asks for it
//       (UTF8_STRING); exits 1, saying why, if there is no owner or it gives no text
//   window_check uniform SCREEN.png X Y WIDTH HEIGHT
//       exits 0 when every pixel of that part of a grabbed screen has one colour, and prints it
//       (#rrggbb); otherwise prints how many pixels differ from the first

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// After Qt's headers: Xlib defines macros that Qt's own names would clash with.
#include "tests/support/x_close_request.h"

namespace {

// Pixels that may differ: none are expected, a few are tolerated for antialiasing of the
// scaled pictures between the two platforms.
constexpr int toleratedPixels = 40;

// The pixels of the screen that differ from the reference placed at `at`, and the smallest
// rectangle that holds them, in the reference's coordinates (empty when none differ).
struct Difference {
    int pixels = 0;
    QRect within;
};

Difference difference(const QImage &screen, const QImage &reference, QPoint at)
{
    Difference found;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QPoint onScreen = at + QPoint(x, y);
            if (!screen.rect().contains(onScreen))
                continue;
            if (screen.pixel(onScreen) != reference.pixel(x, y)) {
                ++found.pixels;
                found.within |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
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
        const Difference found = difference(screen, reference, at);
        if (found.pixels == 0) {
            std::printf("%s: 0 pixels differ\n", argv[i]);
            return 0;
        }
        const QRect &within = found.within;
        std::printf("%s: %d pixels differ, within %d,%d %dx%d of the window\n", argv[i],
                    found.pixels, within.x(), within.y(), within.width(), within.height());
        if (found.pixels <= toleratedPixels)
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

// A property that holds atoms, by their names.
std::vector<std::string> atomNames(Display *display, Window window, const char *property)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *value = nullptr;
    std::vector<std::string> names;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False,
                           XA_ATOM, &type, &format, &items, &after, &value)
            == Success
        && value) {
        const auto *atoms = reinterpret_cast<const Atom *>(value);
        for (unsigned long i = 0; format == 32 && i < items; ++i) {
            if (char *name = XGetAtomName(display, atoms[i])) {
                names.emplace_back(name);
                XFree(name);
            }
        }
        XFree(value);
    }
    return names;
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

int state(const char *window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window id = std::strtoul(window, nullptr, 0);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *value = nullptr;
    const char *wmStateName = "none";
    if (XGetWindowProperty(display, id, wmState, 0, 2, False, wmState, &type, &format, &items,
                           &after, &value)
            == Success
        && value) {
        if (format == 32 && items >= 1) {
            switch (*reinterpret_cast<const unsigned long *>(value)) {
            case WithdrawnState:
                wmStateName = "Withdrawn";
                break;
            case NormalState:
                wmStateName = "Normal";
                break;
            case IconicState:
                wmStateName = "Iconic";
                break;
            }
        }
        XFree(value);
    }
    std::printf("WM_STATE %s\n", wmStateName);

    XWindowAttributes attributes {};
    XGetWindowAttributes(display, id, &attributes);
    const char *mapStates[] = {"IsUnmapped", "IsUnviewable", "IsViewable"};
    std::printf("map %s\n", mapStates[attributes.map_state]);

    std::printf("_NET_WM_STATE");
    for (const std::string &name : atomNames(display, id, "_NET_WM_STATE"))
        std::printf(" %s", name.c_str());
    std::printf("\n");

    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::vector<unsigned long> borders = cardinals(display, id, "_NET_FRAME_EXTENTS");
    borders.resize(4); // left, right, top, bottom
    std::printf("client %d %d %d %d\n", x, y, attributes.width, attributes.height);
    std::printf("frame %ld %ld %ld %ld\n", x - long(borders[0]), y - long(borders[2]),
                attributes.width + long(borders[0] + borders[1]),
                attributes.height + long(borders[2] + borders[3]));
    XCloseDisplay(display);
    return 0;
}

int workArea()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> areas = cardinals(display, root, "_NET_WORKAREA");
    const std::vector<unsigned long> desktop = cardinals(display, root, "_NET_CURRENT_DESKTOP");
    XCloseDisplay(display);
    const std::size_t at = 4 * (desktop.empty() ? 0 : desktop.front());
    if (areas.size() < at + 4)
        return 1;
    std::printf("%lu %lu %lu %lu\n", areas[at], areas[at + 1], areas[at + 2], areas[at + 3]);
    return 0;
}

int uniform(char *argv[])
{
    const QImage screen
        = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    const QRect part(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                     std::atoi(argv[6]));
    if (screen.isNull() || part.isEmpty() || !screen.rect().contains(part)) {
        std::fprintf(stderr, "cannot read that part of %s\n", argv[2]);
        return 2;
    }
    const QRgb first = screen.pixel(part.topLeft());
    int differing = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x)
            differing += screen.pixel(x, y) != first;
    }
    if (differing > 0) {
        std::printf("%d pixels differ from %s\n", differing, qPrintable(QColor(first).name()));
        return 1;
    }
    std::printf("%s\n", qPrintable(QColor(first).name()));
    return 0;
}

// The text of the CLIPBOARD selection, asked of its owner as a pasting client asks, for up to 5 s.
int clipboard()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Atom selection = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "PORUMIKA_PASTED", False);
    if (XGetSelectionOwner(display, selection) == None) {
        std::printf("the clipboard has no owner\n");
        XCloseDisplay(display);
        return 1;
    }
    const Window requestor
        = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, selection, utf8, property, requestor, CurrentTime);
    XFlush(display);
    XEvent event {};
    bool answered = false;
    for (int i = 0; i < 500 && !answered; ++i) {
        answered = XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event);
        if (!answered)
            usleep(10000);
    }
    int status = 1;
    if (!answered) {
        std::printf("the clipboard's owner did not answer\n");
    } else if (event.xselection.property == None) {
        std::printf("the clipboard's owner gives no text\n");
    } else {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *value = nullptr;
        if (XGetWindowProperty(display, requestor, property, 0, 1 << 20, True, AnyPropertyType,
                               &type, &format, &items, &after, &value)
                == Success
            && type == utf8 && format == 8) {
            std::fwrite(value, 1, items, stdout);
            std::printf("\n");
            status = 0;
        } else {
            std::printf("the clipboard's owner gave no UTF-8 text\n");
        }
        if (value)
            XFree(value);
    }
    XDestroyWindow(display, requestor);
    XCloseDisplay(display);
    return status;
}

// Whether the window manager gives a window of ours its WM_STATE within a second of its map.
bool managesAWindow(Display *display)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const Window probe
        = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    XMapWindow(display, probe);
    XFlush(display);
    bool managed = false;
    for (int i = 0; i < 100 && !managed; ++i) {
        XEvent event;
        while (!managed && XCheckTypedWindowEvent(display, probe, PropertyNotify, &event))
            managed = event.xproperty.atom == wmState;
        if (!managed)
            usleep(10000);
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return managed;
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
    const bool managing = announced && managesAWindow(display);
    XCloseDisplay(display);
    return managing ? 0 : 1;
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
    if (argc == 3 && std::strcmp(argv[1], "state") == 0)
        return state(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "work-area") == 0)
        return workArea();
    if (argc == 2 && std::strcmp(argv[1], "clipboard") == 0)
        return clipboard();
    if (argc == 7 && std::strcmp(argv[1], "uniform") == 0)
        return uniform(argv);
    std::fprintf(stderr,
                 "usage: window_check grab SCREEN.png | match SCREEN.png X Y REFERENCE.png..."
                 " | close WINDOW"
                 " | placement WINDOW | icon-sizes WINDOW | window-manager | state WINDOW"
                 " | work-area | clipboard | uniform SCREEN.png X Y WIDTH HEIGHT\n");
    return 2;
}
