/*
 * Keeps, for each layout row that names result places, the controls behind that row and what was
 * last told of it, and after each handler compares the window with that record to notify
 * listeners. layoutFinished builds the watched list once, handlerFinished compares each entry by
 * visibility and place captions, and shown turns an entry into its seen, spoken and told forms;
 * onShow and toldWith answer from the stored record between handlers.
 */
#include "result_watch.h"

#include "accessibility.h"
#include "control.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace toolkit {

namespace {

// The words of a control that shows: its name, then the words of the controls it shows.
// Pictures say nothing here; their names describe them, not the result.
void collectWords(const TControl &control, QStringList &words)
{
    // A hidden or decorative control is skipped together with all its children, so nothing inside
    // a hidden panel is said.
    if (!control.Visible() || control.Accessible().decoration)
        return;
    // HasText gates only the control's own name; its children are visited either way.
    if (control.HasText()) {
        if (const QString name = accessibleName(control); !name.isEmpty())
            words << name;
    }
    for (QWidget *child : control.accessibleChildren()) {
        if (const TControl *inner = controlOf(child))
            collectWords(*inner, words);
    }
}

// True for a row that gives anything about a result besides its places: a told name that is not
// empty, a title or a remark.
bool namesAnything(const ResultInit &result)
{
    return !result.places.empty()
        || std::ranges::any_of(result.told, [](std::string_view name) { return !name.empty(); })
        || !result.title.empty() || result.remark;
}

} // namespace

ResultWatch::ResultWatch(QString emptyMark, QString separator)
    : emptyMark_(std::move(emptyMark)),
      separator_(std::move(separator))
{
}

void ResultWatch::layoutFinished(std::span<TControl *const> controls)
{
    for (const TControl *control : controls) {
        const ResultInit &row = control->Result();
        if (row.places.empty()) {
            if (namesAnything(row))
                throw std::logic_error("layout row " + control->Name()
                                       + " says how a result is told or named, but names none of "
                                         "its places");
            continue;
        }
        Watched result;
        for (const TControl *place : rowsNamed(controls, row.places, *control, "places"))
            result.places.push_back(place);
        for (const TControl *teller : rowsNamed(controls, row.told, *control, "told"))
            result.toldBy.push_back(teller);
        // The trigger must be set before shown runs, because shown copies it from result.told into
        // the new ShownResult.
        result.told.trigger = control;
        result.told = shown(result);
        // Visibility at build time is the baseline, so a trigger that is already visible raises no
        // Appeared on the first handlerFinished.
        result.visible = control->Visible();
        watched_.push_back(std::move(result));
    }
}

void ResultWatch::listen(Listener listener)
{
    listeners_.push_back(std::move(listener));
}

QString ResultWatch::textOf(const Watched &result) const
{
    QString text;
    for (const TControl *place : result.places)
        text += place->Caption().isEmpty() ? emptyMark_ : place->Caption();
    return text;
}

ShownResult ResultWatch::shown(const Watched &result) const
{
    ShownResult shown {result.told.trigger, textOf(result), {}, {}};
    QStringList names;
    for (const TControl *place : result.places)
        names << accessibleName(*place);
    const bool placeEmpty = std::ranges::any_of(
        result.places, [](const TControl *place) { return place->Caption().isEmpty(); });
    // With captions 4 and 2 the spoken form is 42, as seen; with the second place empty it becomes
    // the two accessible names joined by the separator.
    shown.spoken = placeEmpty ? names.join(separator_) : shown.text;
    QStringList words;
    for (const TControl *teller : result.toldBy)
        collectWords(*teller, words);
    shown.told = result.toldBy.empty() ? shown.spoken : words.join(separator_);
    return shown;
}

void ResultWatch::handlerFinished()
{
    for (Watched &result : watched_) {
        const bool visible = result.told.trigger->Visible();
        ResultChange change;
        if (visible && !result.visible)
            change = ResultChange::Appeared;
        else if (!visible && result.visible)
            change = ResultChange::Ended;
        // Every handler ends here, timer ticks included: a shown result is compared by its
        // captions alone, which decide how it is heard as well.
        else if (visible && textOf(result) != result.told.text)
            change = ResultChange::Changed;
        else
            continue;
        // An Ended result keeps its last told form, so listeners hear what was on show before the
        // trigger was hidden.
        result.visible = visible;
        if (visible)
            result.told = shown(result);
        for (const Listener &listener : listeners_)
            listener(change, result.told);
    }
}

const ShownResult *ResultWatch::onShow() const
{
    // The returned pointer points into watched_ and reflects the last tell, not the captions as
    // they are now.
    const auto shown = std::ranges::find_if(watched_, [](const Watched &result) {
        return result.visible && result.told.trigger->onShow();
    });
    return shown == watched_.end() ? nullptr : &shown->told;
}

std::vector<const TControl *> ResultWatch::toldWith(const TControl &control) const
{
    std::vector<const TControl *> triggers;
    for (const Watched &result : watched_) {
        // any_of stops at the first matching teller, so each trigger is listed at most once.
        if (std::ranges::any_of(result.toldBy,
                                [&](const TControl *teller) { return control.isWithin(*teller); }))
            triggers.push_back(result.told.trigger);
    }
    return triggers;
}

} // namespace toolkit
