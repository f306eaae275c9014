#include "accessibility_reports.h"

#include "atspi_reports.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace toolkit {

namespace {

AccessibilityReports *standIn = nullptr;

AccessibilityReports &reports()
{
    return standIn ? *standIn : atspiReports();
}

// The item inside `about` that holds the focus that a focus event reports on `about` itself.
QAccessibleInterface *focusedItem(const QAccessibleEvent &event, QAccessibleInterface *about)
{
    if (!about || event.child() >= 0)
        return nullptr;
    QAccessibleInterface *item = about->focusChild();
    return item != about ? item : nullptr;
}

} // namespace

AccessibilityReports *replaceAccessibilityReports(AccessibilityReports *reports)
{
    return std::exchange(standIn, reports);
}

void reportAccessibility(QAccessibleEvent *event)
{
    QAccessibleInterface *about = event->accessibleInterface();
    switch (event->type()) {
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
        if (about)
            reports().visibleChanged(*about, event->type() == QAccessible::ObjectShow);
        break;
    case QAccessible::Focus:
        if (QAccessibleInterface *item = focusedItem(*event, about)) {
            QAccessibleEvent onItem(item, QAccessible::Focus);
            reports().event(onItem);
            return;
        }
        break;
    default:
        break;
    }
    reports().event(*event);
}

void reportWindowAndFocusWhenSwitchedOn(bool active)
{
    if (!active)
        return;
    // Qt's bridge is made, and learns which events its clients want, after it has switched
    // accessibility on: the report waits until control comes back to the event loop.
    QTimer::singleShot(0, [] {
        if (QWidget *window = QApplication::activeWindow()) {
            if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window))
                reports().windowActivated(*accessible);
        }
        if (QWidget *focus = QApplication::focusWidget()) {
            QAccessibleEvent event(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    });
}

} // namespace toolkit
