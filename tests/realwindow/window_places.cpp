/*
 * Locates controls in a window and groups the window's controls by page. placeOf maps a control's
 * click spot and top-left corner into the form's coordinates, and pagesOf first collects the tab
 * sheets among the window's controls, then gives each one the controls with a click handler that
 * have it among their ancestors.
 */
#include "window_places.h"

#include "toolkit/form.h"
#include "toolkit/page_control.h"

#include <QWidget>

namespace support {

Place placeOf(toolkit::TControl &control, const toolkit::TForm &window)
{
    // The click spot names its own widget, which may differ from the control's widget (a page's
    // click lands on its tab), so each point is mapped from its own widget.
    const toolkit::TControl::ClickSpot spot = control.clickSpot();
    const QWidget &widget = control.widget();
    return {spot.widget->mapTo(&window, spot.at),
            QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size())};
}

namespace {

bool liesInside(const toolkit::TControl &control, const toolkit::TControl &container)
{
    // Walks the whole parent chain, so controls nested deeper on a page still count; a control
    // never lies inside itself.
    for (const toolkit::TControl *parent = control.Parent(); parent; parent = parent->Parent()) {
        if (parent == &container)
            return true;
    }
    return false;
}

} // namespace

std::vector<PageStarts> pagesOf(const toolkit::TForm &window)
{
    // A page control adds its pages in the order they are made, and the window makes its controls
    // parents first.
    std::vector<PageStarts> pages;
    for (toolkit::TControl *control : window.controls()) {
        if (dynamic_cast<toolkit::TTabSheet *>(control))
            pages.push_back({control, {}});
    }
    // A handled control on no page joins no entry, and one under nested pages joins each enclosing
    // page.
    for (PageStarts &page : pages) {
        for (toolkit::TControl *control : window.controls()) {
            if (control->OnClick && liesInside(*control, *page.page))
                page.starts.push_back(control);
        }
    }
    return pages;
}

} // namespace support
