/*
 * Builds a test window and shows it, handling the pending events before handing it over.
 */
#include "test_window.h"

#include <QApplication>

namespace support {

std::unique_ptr<TestWindow> shownWindow(draw::TimeOfDay clockAtZero, bool clockFrozen)
{
    auto window = std::make_unique<TestWindow>(clockAtZero, clockFrozen);
    window->form.Show();
    QApplication::processEvents();
    return window;
}

} // namespace support
