#pragma once

#include "control.h"
#include "result_watch.h"

#include <QAccessible>
#include <QString>
#include <span>
#include <vector>

class QWidget;

namespace toolkit {

// Tells assistive technology what the handlers changed, once each handler has finished, so that
// it hears a settled window rather than every step. A result whose trigger's row announces it
// (`AccessibleInit::announces`) is told in one notification with the words of the controls named
// there when it appears, and again when it changes (result_watch.h); the name changes inside a
// result are held back until then. Events about decoration are not reported at all. Other
// messages (`tell`) are told at once, also as a notification.
class Narrator final : public ControlObserver {
public:
    // Notifications come from `window`; `separator` goes between their items.
    Narrator(QWidget &window, QString separator);
    ~Narrator();
    Narrator(const Narrator &) = delete;
    Narrator &operator=(const Narrator &) = delete;

    // Finds, among the window's controls, those that each announcing control speaks of, once the
    // window is built.
    void layoutFinished(std::span<TControl *const> controls);
    // What the window's results did in the handler that has just finished.
    void resultChanged(ResultChange change, const ShownResult &result);
    // A handler has finished, and the results it changed have been heard: reports what it
    // changed.
    void handlerFinished();

    void nameChanged(TControl &control) override;
    void tell(const QString &words) override;
    QString spokenList(const QStringList &items) const override { return items.join(separator_); }

private:
    struct Result {
        const TControl *trigger; // stands for the result
        std::vector<TControl *> sources; // whose words are told
        bool toTell = false; // appeared or changed in the handler that has just finished
        QAccessible::Id notification = 0; // the notification told, while the result lasts

        // Whether the control is one of the sources or lies inside one.
        bool covers(const TControl &control) const;
    };

    void announce(Result &result);
    // Replaces the notification `notification` (0: none yet) by one that tells `words`.
    void notify(QAccessible::Id &notification, const QString &words);
    static void withdraw(QAccessible::Id &notification);

    QWidget &window_;
    QString separator_;
    std::vector<Result> results_;
    std::vector<TControl *> renamed_; // name changes not yet reported, in order
    QAccessible::Id message_ = 0; // the last message told
};

} // namespace toolkit
