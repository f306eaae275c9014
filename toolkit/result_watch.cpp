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

ShownResult ResultWatch::shown(const Watched &result) const
{
    ShownResult shown {result.told.trigger, {}, {}};
    QStringList names;
    for (const TControl *place : result.places) {
        shown.text += place->Caption().isEmpty() ? emptyMark_ : place->Caption();
        names << accessibleName(*place);
    }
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
        else if (visible && shown(result) != result.told)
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
