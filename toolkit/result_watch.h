#pragma once

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace toolkit {

class TControl;

// A result as the window shows it at one moment.
struct ShownResult {
    const TControl *trigger = nullptr; // the control whose showing completes it
    QString text; // as seen and copied: one piece per place, the empty mark for an empty one
    // As heard: the text while every place is filled ("42"); with a place left empty, each place
    // by its accessible name ("1桁目 空欄、2桁目 6"), so that the mark is never read aloud.
    QString spoken;

    bool operator==(const ShownResult &) const = default;
};

enum class ResultChange {
    Appeared, // its trigger has become visible
    Changed, // its trigger stays visible and its places are no longer what was told
    Ended, // its trigger has been hidden
};

// The one place that tells when a window's results appear, change and end. A control whose row
// names controls to copy (ControlInit::copies) stands for a result, which is complete from the
// moment that control becomes visible and lasts until it is hidden; its places are the captions of
// the controls it names, in order. The window is looked at once each handler has finished, so that
// a result is told settled, whatever page it lies on. Any number of listeners hear each change, in
// the order they started listening.
class ResultWatch {
public:
    using Listener = std::function<void(ResultChange change, const ShownResult &result)>;

    // `emptyMark` stands for an empty place in a result's text; `separator` goes between the
    // places of a result spoken place by place.
    ResultWatch(QString emptyMark, QString separator);

    // Finds the controls that stand for results, once the window is built. Throws
    // std::logic_error for a row that names a control that is not among `controls`.
    void layoutFinished(std::span<TControl *const> controls);
    // Whether the window has any control that stands for a result.
    bool watchesAny() const { return !watched_.empty(); }
    void listen(Listener listener);
    // A handler has finished: tells the listeners of each result that has appeared, changed or
    // ended since the last call, in creation order of their triggers.
    void handlerFinished();

private:
    struct Watched {
        std::vector<const TControl *> places;
        ShownResult told; // what was told last; its trigger stays set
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
