#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace toolkit {

// The kind of every interface the toolkit makes of a widget of its own (a control, a tab strip,
// the list window): Qt's widget interface, known as the toolkit's, so that an interface Qt made
// of the widget before the toolkit knew it can be told apart.
class WidgetAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
};

// Qt (from 6.11 on) asks for a widget's interface from inside QWidget's constructor, when the
// widget is not yet what it is being built as, and keeps what it got then for as long as the
// widget lives: its own generic interface, since the toolkit's factories do not know the widget
// yet. Called once the widget is whole, this drops such an interface, so that the next request
// gets the toolkit's. Nothing asks for interfaces while accessibility is off
// (reportAccessibility), so there is nothing to drop then.
inline void dropInterfaceMadeTooEarly(QWidget &widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *kept = QAccessible::queryAccessibleInterface(&widget);
    if (kept && !dynamic_cast<WidgetAccessible *>(kept))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
}

} // namespace toolkit
