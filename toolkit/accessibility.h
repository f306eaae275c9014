#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace toolkit {

class TControl;

// Makes the toolkit's controls known to assistive technology, each under the role it states, in
// a tree that follows the controls in reading order and leaves decoration out; a control's inner
// widget (such as a tab strip) as the control makes it known. Safe to call more than once.
void installAccessibility();

// The name under which assistive technology knows a control: its label and what its caption
// shows (without access-key marks where the control reads them).
QString accessibleName(const TControl &control);

// Qt (from 6.11 on) asks for a widget's interface from inside QWidget's constructor, when the
// widget is not yet what it is being built as, and keeps what it got then for as long as the
// widget lives: its own generic interface, since the toolkit's factories do not know the widget
// yet. Called once the widget is whole, this drops such an interface if it is not an `Interface`,
// the kind the toolkit makes of the widget, so that the next request gets the toolkit's. Nothing
// asks for interfaces while accessibility is off (reportAccessibility), so there is nothing to
// drop then.
template<class Interface> void dropInterfaceMadeTooEarly(QWidget &widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *kept = QAccessible::queryAccessibleInterface(&widget);
    if (kept && !dynamic_cast<Interface *>(kept))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
}

// The same for a control, whose interface is the toolkit's control interface.
void dropInterfaceMadeTooEarly(TControl &control);

} // namespace toolkit
