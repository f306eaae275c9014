#include "accessibility_reports.h"

#include "atspi_reports.h"
#include "control.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <optional>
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

// Whether the event is about decoration, which assistive technology never hears of.
bool aboutDecoration(const QAccessibleEvent &event)
{
    const TControl *control = controlOf(qobject_cast<QWidget *>(event.object()));
    return control && control->Accessible().decoration;
}

// Qt 6.11 reports a change of a widget's enabled state twice in a row, from the change event that
// QWidget::setEnabled sends and from setEnabled itself. A change of state reported on the same
// object as the one just before it, with the object in the same state, is not passed on, so that
// a screen reader hears each change once, as with earlier Qt.
class StateChanges {
public:
    // Whether the change of state `event` on `about` repeats the last one; remembers it.
    bool repeated(const QAccessibleStateChangeEvent &event, const QAccessibleInterface &about)
    {
        const Change change {event.object(), event.child(), event.changedStates(), about.state()};
        const bool same = last_ == change;
        last_ = change;
        return same;
    }

private:
    struct Change {
        QObject *object;
        int child;
        QAccessible::State changed;
        QAccessible::State now;
        bool operator==(const Change &) const = default;
    };
    std::optional<Change> last_;
};

} // namespace

AccessibilityReports *replaceAccessibilityReports(AccessibilityReports *reports)
{
    return std::exchange(standIn, reports);
}

void reportAccessibility(QAccessibleEvent *event)
{
    if (aboutDecoration(*event))
        return;
    // Asking for an event's interface makes one if there is none yet: asked only while somebody
    // listens, and not read once it is no longer valid (its widget being destroyed, say).
    QAccessibleInterface *about = QAccessible::isActive() ? event->accessibleInterface() : nullptr;
    if (about && !about->isValid())
        about = nullptr;
    static StateChanges stateChanges;
    if (about && event->type() == QAccessible::StateChanged
        && stateChanges.repeated(static_cast<QAccessibleStateChangeEvent &>(*event), *about))
        return;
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
