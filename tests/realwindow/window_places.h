#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

namespace toolkit {
class TControl;
class TForm;
} // namespace toolkit

namespace support {

// Where a control lies in its window, in the window's coordinates: the point where a user's click
// on it lands (a page's lands on its tab) and the box the control covers.
struct Place {
    QPoint click;
    QRect box;
};
Place placeOf(toolkit::TControl &control, const toolkit::TForm &window);

// A page of the window and its Start controls: the controls on it that have a click handler.
struct PageStarts {
    toolkit::TControl *page;
    std::vector<toolkit::TControl *> starts;
};
// The window's pages in page order.
std::vector<PageStarts> pagesOf(const toolkit::TForm &window);

} // namespace support
