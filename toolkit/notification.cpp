/*
 * Each tell registers a fresh Notification interface and announces it with ObjectShow; the kept id
 * lets the next tell or withdraw delete it.
 */
#include "notification.h"

namespace toolkit {

void Notifier::tell(const QString &words)
{
    if (!QAccessible::isActive())
        return; // nobody listens
    withdraw();
    auto *shown = new Notification(window_, words);
    told_ = QAccessible::registerAccessibleInterface(shown);
    QAccessibleEvent event(shown, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void Notifier::withdraw()
{
    if (told_)
        QAccessible::deleteAccessibleInterface(told_);
    told_ = 0;
}

} // namespace toolkit
