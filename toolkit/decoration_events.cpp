#include "decoration_events.h"

#include "control.h"

#include <QAccessible>
#include <QWidget>

namespace toolkit {

namespace {

// The update handler in place before `withoutDecorationEvents`: none in the program, a
// recording one in tests.
QAccessible::UpdateHandler passOn = nullptr;

// Passes on every event but those about decoration.
void passPresented(QAccessibleEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(event->object());
    const TControl *control = widget ? controlOf(widget) : nullptr;
    if (control && control->Accessible().decoration)
        return;
    QAccessible::installUpdateHandler(passOn);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passPresented);
}

} // namespace

void withoutDecorationEvents(const std::function<void()> &change)
{
    const QAccessible::UpdateHandler outer = QAccessible::installUpdateHandler(passPresented);
    if (outer != passPresented) // not already inside a change made this way
        passOn = outer;
    change();
    QAccessible::installUpdateHandler(outer);
}

} // namespace toolkit
