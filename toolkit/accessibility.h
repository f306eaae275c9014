#pragma once

#include <QAccessible>
#include <QString>
#include <functional>
#include <vector>

class QTabBar;

namespace toolkit {

class TControl;
class TForm;

// Makes the toolkit's controls known to assistive technology, each under the role it states, in
// a tree that follows the controls in reading order and leaves decoration out. Safe to call more
// than once.
void installAccessibility();

// A tab strip as assistive technology knows it: a list of its tabs, each pressable.
QAccessibleInterface *tabListAccessible(QTabBar &strip);

// The name under which assistive technology knows a control: its label and what its caption
// shows, without access-key marks.
QString accessibleName(const TControl &control);

// Makes a change of which assistive technology hears nothing about decoration, such as the blink
// of a picture or the decoration on a page that is being shown; the rest is reported as usual.
void withoutDecorationEvents(const std::function<void()> &change);

// Tells assistive technology what the handlers changed, once each handler has finished, so that
// it hears a settled window rather than every step. A control whose row announces a result
// (`AccessibleInit::announces`) sends, on becoming visible, one notification with the words of the
// result; the name changes inside a result are held back until it completes.
class Narrator {
public:
    // `separator` goes between the items of a notification.
    Narrator(TForm &form, QString separator);
    ~Narrator();
    Narrator(const Narrator &) = delete;
    Narrator &operator=(const Narrator &) = delete;

    // Finds the controls that each announcing control speaks of, once the window is built.
    void layoutFinished();
    // A control's name has changed.
    void nameChanged(TControl &control);
    // A handler has finished: reports what it changed.
    void handlerFinished();

private:
    struct Result {
        TControl *trigger; // its becoming visible completes the result
        std::vector<TControl *> sources; // whose words are told
        bool shown = false; // the trigger's visibility when last reported
        QAccessible::Id notification = 0; // the notification told, while the trigger shows

        // Whether the control is one of the sources or lies inside one.
        bool covers(const TControl &control) const;
    };

    void announce(Result &result);
    void withdraw(Result &result);

    TForm &form_;
    QString separator_;
    std::vector<Result> results_;
    std::vector<TControl *> renamed_; // name changes not yet reported, in order
};

} // namespace toolkit
