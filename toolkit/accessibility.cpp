#include "accessibility.h"

#include "access_key.h"
#include "accessibility_reports.h"
#include "control.h"
#include "shortcuts.h"
#include "text.h"
#include "widget_accessible.h"

#include <QKeySequence>
#include <QWidget>
#include <algorithm>

namespace toolkit {

namespace {

// A control as assistive technology sees it; everything it says comes from the control. Qt keeps
// an interface for as long as its widget and may ask it while the widget is being destroyed (Qt
// 6.11 reports a widget's end from inside QWidget's destructor), when the control's own parts are
// gone: so the interface holds no control, but finds it through its widget whenever asked, and
// once the widget is no control any more it is no longer valid and answers as a plain widget.
class ControlAccessible final : public WidgetAccessible {
public:
    explicit ControlAccessible(QWidget *widget) : WidgetAccessible(widget) { }

    bool isValid() const override { return QAccessibleWidget::isValid() && control(); }
    QAccessible::Role role() const override
    {
        const TControl *control = this->control();
        return control ? control->accessibleRole() : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text kind) const override
    {
        const TControl *control = this->control();
        return control && kind == QAccessible::Name ? accessibleName(*control)
                                                    : QAccessibleWidget::text(kind);
    }

    // A control that hands its focus to an inner widget (the page control to its tab strip) is
    // neither focusable nor focused itself: the inner widget is, and reports its own changes.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget() && widget()->focusProxy())
            state.focused = state.focusable = false;
        return state;
    }

    // The parent control, not the surface its widget lies on.
    QAccessibleInterface *parent() const override
    {
        const TControl *control = this->control();
        TControl *above = control ? control->Parent() : nullptr;
        return above ? QAccessible::queryAccessibleInterface(&above->widget())
                     : QAccessibleWidget::parent();
    }
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const std::vector<QWidget *> children = this->children();
        return index >= 0 && index < static_cast<int>(children.size())
            ? QAccessible::queryAccessibleInterface(children[index])
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<QWidget *> children = this->children();
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

    // A button presses as a click does.
    QStringList actionNames() const override
    {
        return role() == QAccessible::Button ? QStringList {pressAction()} : QStringList {};
    }
    void doAction(const QString &action) override
    {
        TControl *control = this->control();
        if (control && action == pressAction() && role() == QAccessible::Button)
            control->Click();
    }
    // The access key (Alt and the caption's marked key) and, as AT-SPI's third field, the
    // accelerator, the shortcut that presses the control from anywhere in the window:
    // {"Alt+C"}, {"", "", "Alt+S"}.
    QStringList keyBindingsForAction(const QString &action) const override
    {
        const TControl *control = this->control();
        if (!control || action != pressAction())
            return {};
        const Qt::Key key = control->marksAccessKey() ? accessKey(control->Caption()) : Qt::Key(0);
        QStringList bindings {key != 0 ? QKeySequence(Qt::ALT | key).toString() : QString()};
        if (const QKeySequence shortcut = shortcutOf(*control); !shortcut.isEmpty())
            bindings << QString() << shortcut.toString();
        return bindings == QStringList {QString()} ? QStringList {} : bindings;
    }

private:
    // None once the control's own destructor has run: its widget is then a mere widget.
    TControl *control() const { return controlOf(widget()); }
    std::vector<QWidget *> children() const
    {
        const TControl *control = this->control();
        return control ? control->accessibleChildren() : std::vector<QWidget *> {};
    }
};

// Qt takes activation observers as objects.
class SwitchOnReporter final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        reportWindowAndFocusWhenSwitchedOn(active);
    }
};

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (controlOf(widget))
        return new ControlAccessible(widget);
    const TControl *owner = controlOf(widget->parentWidget());
    return owner ? owner->accessibleInterfaceOf(*widget) : nullptr;
}

} // namespace

void installAccessibility()
{
    static SwitchOnReporter switchOnReporter;
    static const bool installed = (QAccessible::installFactory(accessibleFor),
                                   QAccessible::installUpdateHandler(reportAccessibility),
                                   QAccessible::installActivationObserver(&switchOnReporter), true);
    Q_UNUSED(installed);
}

QString accessibleName(const TControl &control)
{
    const AccessibleInit &accessible = control.Accessible();
    QString shown;
    if (control.HasText() && !accessible.captionCovered) {
        shown = control.marksAccessKey() ? shownCaption(control.Caption()) : control.Caption();
        if (shown.isEmpty())
            shown = toQString(accessible.emptyText);
    }
    const QString label = toQString(accessible.label);
    return label.isEmpty() || shown.isEmpty() ? label + shown : label + u' ' + shown;
}

} // namespace toolkit
