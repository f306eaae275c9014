#pragma once

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace toolkit {

class TControl;

// A result as the window shows it at one moment.
struct ShownResult {
    // The control whose showing completes it; its row's `result` (TControl::Result()) says what
    // the result is of and how a listener remarks on it.
    const TControl *trigger = nullptr;
    QString text; // as seen and copied: one piece per place, the empty mark for an empty one
    // As heard: the text while every place is filled ("42"); with a place left empty, each place
    // by its accessible name ("1桁目 空欄、2桁目 6"), so that the mark is never read aloud.
    QString spoken;
    // As assistive technology is told it: the words of the controls its row names to tell it by
    // (ResultInit::told), or, with none named, as heard.
    QString told;
};

enum class ResultChange {
    Appeared, // its trigger has become visible
    Changed, // its trigger stays visible and its places are no longer what was told
    Ended, // its trigger has been hidden
};

// The one place that tells when a window's results appear, change and end. A control whose row
// names a result's places (ControlInit::result) stands for a result, which is complete from the
// moment that control becomes visible and lasts until it is hidden; its places are the captions of
// the controls it names, in order. The window is looked at once each handler has finished, so that
// a result is told settled, whatever page it lies on. Any number of listeners hear each change, in
// the order they started listening; between changes, anyone may ask which result is on show.
class ResultWatch {
public:
    using Listener = std::function<void(ResultChange change, const ShownResult &result)>;

    // `emptyMark` stands for an empty place in a result's text; `separator` goes between the
    // places of a result spoken place by place, and between the words it is told in.
    ResultWatch(QString emptyMark, QString separator);

    // Finds the controls that stand for results, once the window is built. Throws
    // std::logic_error for a row that names a control that is not among `controls`, and for a row
    // that says how a result is told or named but names none of its places.
    void layoutFinished(std::span<TControl *const> controls);
    // Whether the window has any control that stands for a result.
    bool watchesAny() const { return !watched_.empty(); }
    void listen(Listener listener);
    // A handler has finished: tells the listeners of each result that has appeared, changed or
    // ended since the last call, in creation order of their triggers.
    void handlerFinished();

    // The result on show, as last told: the first in creation order of the triggers that showed
    // when last told and whose trigger is on show now (on the page shown); none if there is none.
    const ShownResult *onShow() const;
    // The triggers of the results told in words that include those of `control` (it is, or lies
    // inside, a control their rows name in ResultInit::told), in creation order.
    std::vector<const TControl *> toldWith(const TControl &control) const;

private:
    struct Watched {
        std::vector<const TControl *> places;
        std::vector<const TControl *> toldBy; // the controls whose words tell it
        ShownResult told; // what was told last, or what showed when the window was built
        bool visible = false; // when last told
    };
    QString textOf(const Watched &result) const;
    ShownResult shown(const Watched &result) const;

    QString emptyMark_;
    QString separator_;
    std::vector<Watched> watched_;
    std::vector<Listener> listeners_;
};

} // namespace toolkit
