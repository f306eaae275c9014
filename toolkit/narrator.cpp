#include "narrator.h"

#include "accessibility.h"
#include "notification.h"

#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace toolkit {

namespace {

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

void send(QAccessibleEvent &&event)
{
    QAccessible::updateAccessibility(&event);
}

} // namespace

Narrator::Narrator(QWidget &window, QString separator)
    : window_(window),
      separator_(std::move(separator))
{
}

Narrator::~Narrator()
{
    for (Result &result : results_)
        withdraw(result.notification);
    withdraw(message_);
}

bool Narrator::Result::covers(const TControl &control) const
{
    return std::any_of(sources.begin(), sources.end(),
                       [&](const TControl *source) { return control.isWithin(*source); });
}

void Narrator::layoutFinished(std::span<TControl *const> controls)
{
    for (TControl *control : controls) {
        Result result {control,
                       rowsNamed(controls, control->Accessible().announces, *control, "announces")};
        if (!result.sources.empty())
            results_.push_back(std::move(result));
    }
}

void Narrator::nameChanged(TControl &control)
{
    if (std::find(renamed_.begin(), renamed_.end(), &control) == renamed_.end())
        renamed_.push_back(&control);
}

void Narrator::resultChanged(ResultChange change, const ShownResult &result)
{
    const auto told = std::ranges::find(results_, result.trigger, &Result::trigger);
    if (told == results_.end())
        return;
    withdraw(told->notification);
    told->toTell = change != ResultChange::Ended;
}

void Narrator::handlerFinished()
{
    std::vector<Result *> completed;
    for (Result &result : results_) {
        if (result.toTell)
            completed.push_back(&result);
        result.toTell = false;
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

void Narrator::tell(const QString &words)
{
    notify(message_, words);
}

void Narrator::announce(Result &result)
{
    QStringList words;
    for (const TControl *source : result.sources)
        collectWords(*source, words);
    notify(result.notification, words.join(separator_));
}

void Narrator::notify(QAccessible::Id &notification, const QString &words)
{
    if (!QAccessible::isActive())
        return; // nobody listens
    withdraw(notification);
    auto *shown = new Notification(window_, words);
    notification = QAccessible::registerAccessibleInterface(shown);
    send(QAccessibleEvent(shown, QAccessible::ObjectShow));
}

void Narrator::withdraw(QAccessible::Id &notification)
{
    if (notification)
        QAccessible::deleteAccessibleInterface(notification);
    notification = 0;
}

} // namespace toolkit
