#include "accessibility.h"

#include "access_key.h"
#include "form.h"
#include "text.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPointer>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace toolkit {

namespace {

// A control as assistive technology sees it; everything it says comes from the control.
class ControlAccessible final : public QAccessibleWidget {
public:
    ControlAccessible(QWidget *widget, TControl &control)
        : QAccessibleWidget(widget, control.accessibleRole()),
          control_(control)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? accessibleName(control_) : QAccessibleWidget::text(kind);
    }

    // The parent control, not the surface its widget lies on.
    QAccessibleInterface *parent() const override
    {
        TControl *above = control_.Parent();
        return above ? QAccessible::queryAccessibleInterface(&above->widget())
                     : QAccessibleWidget::parent();
    }
    int childCount() const override
    {
        return static_cast<int>(control_.accessibleChildren().size());
    }
    QAccessibleInterface *child(int index) const override
    {
        const std::vector<QWidget *> children = control_.accessibleChildren();
        return index >= 0 && index < static_cast<int>(children.size())
            ? QAccessible::queryAccessibleInterface(children[index])
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<QWidget *> children = control_.accessibleChildren();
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
        if (action == pressAction() && role() == QAccessible::Button)
            control_.Click();
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        const Qt::Key key = accessKey(control_.Caption());
        return action == pressAction() && key != 0
            ? QStringList {QKeySequence(Qt::ALT | key).toString()}
            : QStringList {};
    }

private:
    TControl &control_;
};

// An item of the accessible tree that is no widget of its own: a leaf under the widget `owner`,
// known by its name.
class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(QWidget &owner) : owner_(&owner) { }

    bool isValid() const override { return !owner_.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner_);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? name() : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }

protected:
    virtual QString name() const = 0;
    QWidget &owner() const { return *owner_; }

private:
    QPointer<QWidget> owner_;
};

// One tab of a tab strip: selected while its page shows; pressing it shows its page.
class TabAccessible final : public LeafAccessible, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar &strip, int index) : LeafAccessible(strip), index_(index) { }

    bool isValid() const override { return LeafAccessible::isValid() && index_ < strip().count(); }
    QRect rect() const override
    {
        const QRect tab = strip().tabRect(index_);
        return {strip().mapToGlobal(tab.topLeft()), tab.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !strip().isVisible();
        state.selectable = true;
        state.selected = strip().currentIndex() == index_;
        state.focusable = true;
        state.focused = state.selected && strip().hasFocus();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            strip().setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QString name() const override { return strip().tabText(index_); }
    QTabBar &strip() const { return static_cast<QTabBar &>(owner()); }

    int index_;
};

// A tab strip as a list of its tabs, without the scroll buttons that Qt's own view of it adds.
class TabListAccessible final : public QAccessibleWidget {
public:
    explicit TabListAccessible(QTabBar &strip)
        : QAccessibleWidget(&strip, QAccessible::PageTabList),
          strip_(strip)
    {
    }
    ~TabListAccessible() override
    {
        for (QAccessible::Id id : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return strip_.count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (static_cast<int>(tabs_.size()) <= index) {
            const int next = static_cast<int>(tabs_.size());
            tabs_.push_back(
                QAccessible::registerAccessibleInterface(new TabAccessible(strip_, next)));
        }
        return QAccessible::accessibleInterface(tabs_[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto found = std::find_if(tabs_.begin(), tabs_.end(), [&](QAccessible::Id id) {
            return QAccessible::accessibleInterface(id) == child;
        });
        return found == tabs_.end() ? -1 : static_cast<int>(found - tabs_.begin());
    }
    QAccessibleInterface *focusChild() const override
    {
        return strip_.hasFocus() ? child(strip_.currentIndex()) : nullptr;
    }

private:
    QTabBar &strip_;
    mutable std::vector<QAccessible::Id> tabs_; // made as they are asked for
};

// A finished result, told as a notification: screen readers speak a notification's name when it
// shows. It has no widget and no place among the window's children, so that reading the window
// does not say the result twice; a new one is made for each result, so that no client keeps an
// old name.
class ResultNotification final : public LeafAccessible {
public:
    ResultNotification(QWidget &window, QString words)
        : LeafAccessible(window),
          words_(std::move(words))
    {
    }

    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QString name() const override { return words_; }

    QString words_;
};

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (TControl *control = controlOf(widget))
        return new ControlAccessible(widget, *control);
    const TControl *owner = controlOf(widget->parentWidget());
    return owner ? owner->accessibleInterfaceOf(*widget) : nullptr;
}

// The words of a control that shows: its name, then the words of the controls it shows.
// Pictures say nothing here; their names describe them, not the result.
void collectWords(const TControl &control, QStringList &words)
{
    if (!control.Visible() || control.Accessible().decoration)
        return;
    if (control.HasText()) {
        if (const QString name = accessibleName(control); !name.isEmpty())
            words << name;
    }
    for (QWidget *child : control.accessibleChildren()) {
        if (const TControl *inner = controlOf(child))
            collectWords(*inner, words);
    }
}

bool isWithin(const TControl &control, const TControl &container)
{
    for (const TControl *above = &control; above; above = above->Parent()) {
        if (above == &container)
            return true;
    }
    return false;
}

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

void send(QAccessibleEvent &&event)
{
    QAccessible::updateAccessibility(&event);
}

} // namespace

QAccessibleInterface *tabListAccessible(QTabBar &strip)
{
    return new TabListAccessible(strip);
}

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}

QString accessibleName(const TControl &control)
{
    const AccessibleInit &accessible = control.Accessible();
    QString shown;
    if (control.HasText() && !accessible.captionCovered) {
        shown = shownCaption(control.Caption());
        if (shown.isEmpty())
            shown = toQString(accessible.emptyText);
    }
    const QString label = toQString(accessible.label);
    return label.isEmpty() || shown.isEmpty() ? label + shown : label + u' ' + shown;
}

void withoutDecorationEvents(const std::function<void()> &change)
{
    const QAccessible::UpdateHandler outer = QAccessible::installUpdateHandler(passPresented);
    if (outer != passPresented) // not already inside a change made this way
        passOn = outer;
    change();
    QAccessible::installUpdateHandler(outer);
}

Narrator::Narrator(TForm &form, QString separator) : form_(form), separator_(std::move(separator))
{
}

Narrator::~Narrator()
{
    for (Result &result : results_)
        withdraw(result);
}

bool Narrator::Result::covers(const TControl &control) const
{
    return std::any_of(sources.begin(), sources.end(),
                       [&](const TControl *source) { return isWithin(control, *source); });
}

void Narrator::layoutFinished()
{
    for (TControl *control : form_.controls()) {
        Result result {control, {}, control->Visible()};
        for (std::string_view name : control->Accessible().announces) {
            if (name.empty())
                continue;
            TControl *source = form_.controlNamed(name);
            if (!source)
                throw std::logic_error("layout row " + control->Name() + " announces "
                                       + std::string(name) + ", which is not in the window");
            result.sources.push_back(source);
        }
        if (!result.sources.empty())
            results_.push_back(std::move(result));
    }
}

void Narrator::nameChanged(TControl &control)
{
    if (std::find(renamed_.begin(), renamed_.end(), &control) == renamed_.end())
        renamed_.push_back(&control);
}

void Narrator::handlerFinished()
{
    std::vector<Result *> completed;
    for (Result &result : results_) {
        if (result.trigger->Visible() == result.shown)
            continue;
        result.shown = result.trigger->Visible();
        withdraw(result);
        if (result.shown)
            completed.push_back(&result);
    }

    // A name inside a result is reported when that result completes, not at every step before.
    std::erase_if(renamed_, [&](TControl *control) {
        const auto covers = [control](const Result &result) { return result.covers(*control); };
        const bool held = std::any_of(results_.begin(), results_.end(), covers)
            && std::none_of(completed.begin(), completed.end(),
                            [&](const Result *result) { return covers(*result); });
        if (!held)
            send(QAccessibleEvent(&control->widget(), QAccessible::NameChanged));
        return !held;
    });

    for (Result *result : completed)
        announce(*result);
}

void Narrator::announce(Result &result)
{
    if (!QAccessible::isActive())
        return; // nobody listens
    QStringList words;
    for (const TControl *source : result.sources)
        collectWords(*source, words);
    auto *notification = new ResultNotification(form_, words.join(separator_));
    result.notification = QAccessible::registerAccessibleInterface(notification);
    send(QAccessibleEvent(notification, QAccessible::ObjectShow));
}

void Narrator::withdraw(Result &result)
{
    if (result.notification)
        QAccessible::deleteAccessibleInterface(result.notification);
    result.notification = 0;
}

} // namespace toolkit
