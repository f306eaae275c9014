#include "accessibility.h"

#include "image.h"
#include "label.h"
#include "panel.h"
#include "static_text.h"

#include <QAccessibleWidget>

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
        if (kind == QAccessible::Name && !control_.caption().isEmpty())
            return control_.caption();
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
    if (dynamic_cast<TPanel *>(control)) {
        const auto role = control->OnClick ? QAccessible::Button : QAccessible::Pane;
        return new ControlAccessible(widget, *control, role);
    }
    if (dynamic_cast<TStaticText *>(control) || dynamic_cast<TLabel *>(control))
        return new ControlAccessible(widget, *control, QAccessible::StaticText);
    if (dynamic_cast<TImage *>(control))
        return new ControlAccessible(widget, *control, QAccessible::Graphic);
    return nullptr; // the page control, pages, button and window are Qt's own kinds
}

} // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}

} // namespace toolkit
