#include "accessibility.h"

#include "control.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace toolkit {

namespace {

class ControlAccessible final : public QAccessibleWidget {
public:
    ControlAccessible(QWidget *widget, TControl &control, QAccessible::Role role)
        : QAccessibleWidget(widget, role),
          control_(control)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && !control_.Caption().isEmpty())
            return control_.Caption();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return role() == QAccessible::Button ? QStringList {pressAction()} : QStringList {};
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            control_.Click();
    }

private:
    TControl &control_;
};

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    TControl *control = widget ? controlOf(widget) : nullptr;
    if (!control)
        return nullptr;
    const std::optional<QAccessible::Role> role = control->accessibleRole();
    return role ? new ControlAccessible(widget, *control, *role) : nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}

} // namespace toolkit
