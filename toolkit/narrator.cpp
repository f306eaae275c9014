/*
 * Holds back what handlers do to the window's names and results, and tells assistive technology
 * only in handlerFinished. resultChanged withdraws a trigger's earlier notice at once and queues
 * the result unless it ended. nameChanged queues each renamed control once. handlerFinished then
 * reports the names not held back and tells the queued results, each through the notifier kept for
 * its trigger.
 */
#include "narrator.h"

#include <QWidget>
#include <algorithm>

namespace toolkit {

Narrator::Narrator(QWidget &window, QString separator, const ResultWatch &results)
    : window_(window),
      separator_(std::move(separator)),
      results_(results),
      messages_(window)
{
}

void Narrator::nameChanged(TControl &control)
{
    // A control renamed several times in one handler is reported once, in the order of its first
    // change.
    if (std::ranges::find(renamed_, &control) == renamed_.end())
        renamed_.push_back(&control);
}

void Narrator::resultChanged(ResultChange change, const ShownResult &result)
{
    resultNotices_.try_emplace(result.trigger, window_).first->second.withdraw();
    if (change != ResultChange::Ended)
        toTell_.push_back(result);
}

void Narrator::handlerFinished()
{
    // A name inside a result is reported when that result is told, not at every step before.
    std::erase_if(renamed_, [&](TControl *control) {
        const std::vector<const TControl *> toldWith = results_.toldWith(*control);
        const bool held
            = !toldWith.empty() && std::ranges::none_of(toTell_, [&](const ShownResult &result) {
                  return std::ranges::find(toldWith, result.trigger) != toldWith.end();
              });
        if (!held) {
            QAccessibleEvent event(&control->widget(), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        return !held;
    });

    for (const ShownResult &result : toTell_)
        resultNotices_.try_emplace(result.trigger, window_).first->second.tell(result.told);
    toTell_.clear();
}

void Narrator::tell(const QString &words)
{
    messages_.tell(words);
}

} // namespace toolkit
