// The fault tests' plans and comparisons, made on the program's own window built offscreen:
//   fault_plan storm SEED COUNT
//       prints COUNT random clicks and keys, "click X Y" or "key KEYS" a line, for xdotool: clicks
//       anywhere in the window (tabs, Start panels, boxes, pictures) but on the close button and
//       on the Start panels of the pages after the first, some of them aimed inside the
//       controls on show; page keys and focus keys, never one that closes. It plays them on the
//       offscreen window to know which page is shown at each click. What the clicks hit goes to
//       standard error.
//   fault_plan alike SCREEN X Y REFERENCE LEFT TOP WIDTH HEIGHT
//       whether the part LEFT, TOP, WIDTH, HEIGHT of REFERENCE, a picture of the window's client
//       area, looks the same in SCREEN with the client area at X, Y; exits 0 if so

#include "tests/realwindow/window_places.h"
#include "tests/support/test_window.h"
#include "tests/support/user_input.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <span>
#include <string>

namespace {

// What a click at a point of the window would hit: the innermost control there.
toolkit::TControl *controlAt(TForm1 &form, QPoint at)
{
    for (QWidget *widget = form.childAt(at); widget; widget = widget->parentWidget()) {
        if (toolkit::TControl *control = toolkit::controlOf(widget))
            return control;
    }
    return nullptr;
}

// A word for what a click hit, for the tally; `firstPage` is the page whose Start the storm clicks.
std::string kindOf(const TForm1 &form, const support::PageStarts &firstPage,
                   const toolkit::TControl *control, QPoint at)
{
    if (!control)
        return "nothing";
    if (control == form.PageControl1
        && at.y() < firstPage.page->widget().mapTo(&form, QPoint()).y())
        return "tabs";
    if (std::ranges::find(firstPage.starts, control) != firstPage.starts.end())
        return "Start";
    const std::string_view kind = control->ClassName();
    if (kind == "TStaticText")
        return "boxes";
    if (kind == "TImage" || kind == "TLabel")
        return "pictures";
    return "other";
}

int storm(TForm1 &form, std::uint64_t seed, int count)
{
    std::mt19937_64 dice(seed);
    const auto below = [&](int bound) { return static_cast<int>(dice() % bound); };
    constexpr std::array<const char *, 4> keys {"ctrl+Tab", "ctrl+shift+Tab", "Tab", "shift+Tab"};
    const QRect area(0, 0, form.ClientWidth(), form.ClientHeight());
    std::map<std::string, int> tally;
    std::vector<toolkit::TControl *> otherStarts; // of every page but the first
    const std::vector<support::PageStarts> pages = support::pagesOf(form);
    for (const support::PageStarts &page : std::span(pages).subspan(1))
        otherStarts.insert(otherStarts.end(), page.starts.begin(), page.starts.end());
    for (int done = 0; done < count;) {
        if (below(4) == 0) {
            const char *key = keys[below(keys.size())];
            support::pressKey(form, *support::keyNamed(key));
            std::cout << "key " << key << '\n';
            ++tally["keys"], ++done;
            continue;
        }
        // Most clicks land anywhere; one in five inside a control that is on show, so that
        // the small ones (boxes, the Start panel) are hit as well.
        QRect target = area;
        if (below(5) == 0) {
            toolkit::TControl *aim = form.controls()[below(form.controls().size())];
            if (aim->widget().isVisibleTo(&form))
                target = support::placeOf(*aim, form).box & area;
        }
        const QPoint at(target.x() + below(target.width()), target.y() + below(target.height()));
        toolkit::TControl *control = controlAt(form, at);
        // Closing would end the storm; a Start click on another page could lock all the
        // pages for good, since their draws count past each other's stops.
        if (control == form.BitBtn1 || std::ranges::find(otherStarts, control) != otherStarts.end())
            continue;
        support::clickAt(form, at);
        std::cout << "click " << at.x() << ' ' << at.y() << '\n';
        ++tally[kindOf(form, pages.front(), control, at)], ++done;
    }
    for (const auto &[kind, number] : tally)
        std::cerr << kind << ' ' << number << '\n';
    return 0;
}

// Compared in blocks of 4 x 4 pixels: the edges of the large digits come out a little
// differently from one drawing to the next (Qt's glyph caches), what a person would see does not.
constexpr int blockSide = 4;
constexpr int toleratedChannelDifference = 48;

int alike(char *args[])
{
    const QImage screen(QString::fromLocal8Bit(args[0]));
    const QPoint origin(std::atoi(args[1]), std::atoi(args[2]));
    const QImage reference(QString::fromLocal8Bit(args[3]));
    const QRect part(std::atoi(args[4]), std::atoi(args[5]), std::atoi(args[6]),
                     std::atoi(args[7]));
    if (screen.isNull() || reference.isNull())
        return 2;
    const auto blocks = [&](const QImage &image, QPoint at) {
        return image.copy(QRect(at, part.size()))
            .convertToFormat(QImage::Format_RGB32)
            .scaled(part.size() / blockSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage seen = blocks(screen, origin + part.topLeft());
    const QImage expected = blocks(reference, part.topLeft());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QColor a = seen.pixelColor(x, y), b = expected.pixelColor(x, y);
            if (std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue())})
                > toleratedChannelDifference)
                ++differing;
        }
    }
    std::cout << differing << " of " << expected.width() * expected.height() << " blocks differ\n";
    return differing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    support::quietRefusedClicks();
    if (argc == 10 && std::strcmp(argv[1], "alike") == 0)
        return alike(argv + 2);
    const auto window = support::shownWindow();
    if (argc == 4 && std::strcmp(argv[1], "storm") == 0)
        return storm(window->form, std::stoull(argv[2]), std::stoi(argv[3]));
    std::cerr << "usage: fault_plan storm SEED COUNT"
                 " | alike SCREEN X Y REFERENCE LEFT TOP WIDTH HEIGHT\n";
    return 2;
}
