#pragma once

#include "control.h"

#include <QAccessible>
#include <QString>
#include <span>
#include <vector>

class QWidget;

namespace toolkit {

// Tells assistive technology what the handlers changed, once each handler has finished, so that
// it hears a settled window rather than every step. A control whose row announces a result
// (`AccessibleInit::announces`) sends, on becoming visible, one notification with the words of the
// result; the name changes inside a result are held back until it completes. Events about
// decoration are not reported at all. Other messages (`tell`) are told at once, also as a
// notification.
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
    // A handler has finished: reports what it changed.
    void handlerFinished();

    void showOrHide(const std::function<void()> &change) override;
    void nameChanged(TControl &control) override;
    void tell(const QString &words) override;
    QString spokenList(const QStringList &items) const override { return items.join(separator_); }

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
