#include "result_watch.h"

#include "accessibility.h"
#include "control.h"

#include <QStringList>
#include <algorithm>

namespace toolkit {

ResultWatch::ResultWatch(QString emptyMark, QString separator)
    : emptyMark_(std::move(emptyMark)),
      separator_(std::move(separator))
{
}

void ResultWatch::layoutFinished(std::span<TControl *const> controls)
{
    for (const TControl *control : controls) {
        if (control->Copies().empty())
            continue;
        Watched result;
        for (const TControl *place : rowsNamed(controls, control->Copies(), *control, "copies"))
            result.places.push_back(place);
        result.told.trigger = control;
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
    ShownResult shown {result.told.trigger, textOf(result), {}};
    QStringList names;
    for (const TControl *place : result.places)
        names << accessibleName(*place);
    const bool placeEmpty = std::ranges::any_of(
        result.places, [](const TControl *place) { return place->Caption().isEmpty(); });
    shown.spoken = placeEmpty ? names.join(separator_) : shown.text;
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
        result.visible = visible;
        if (visible)
            result.told = shown(result);
        for (const Listener &listener : listeners_)
            listener(change, result.told);
    }
}

} // namespace toolkit
