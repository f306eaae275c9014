#pragma once

#include "leaf_accessible.h"

#include <QAccessible>
#include <QString>

namespace toolkit {

// Words told as a notification, such as a finished result: screen readers speak a notification's
// name when it shows. It has no widget and no place among the window's children, so that reading
// the window does not say the words twice; a new one is made each time, so that no client keeps
// an old name.
class Notification final : public LeafAccessible<QWidget> {
public:
    Notification(QWidget &window, QString words) : LeafAccessible(window), words_(std::move(words))
    {
    }

    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QString name() const override { return words_; }

    QString words_;
};

// Tells assistive technology words as notifications from `window`, one at a time: each replaces
// the one told before, and the last is withdrawn when the notifier goes. Nothing is told while
// nobody listens.
class Notifier {
public:
    explicit Notifier(QWidget &window) : window_(window) { }
    ~Notifier() { withdraw(); }
    Notifier(const Notifier &) = delete;
    Notifier &operator=(const Notifier &) = delete;

    void tell(const QString &words);
    // Withdraws the notification told last, if any.
    void withdraw();

private:
    QWidget &window_;
    QAccessible::Id told_ = 0; // none: 0
};

} // namespace toolkit
