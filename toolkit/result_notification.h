#pragma once

#include "leaf_accessible.h"

namespace toolkit {

// A finished result, told as a notification: screen readers speak a notification's name when it
// shows. It has no widget and no place among the window's children, so that reading the window
// does not say the result twice; a new one is made for each result, so that no client keeps an
// old name.
class ResultNotification final : public LeafAccessible {
public:
    ResultNotification(QWidget &window, QString words)
        : LeafAccessible(window),
          words_(std::move(words))
    {
    }

    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QString name() const override { return words_; }

    QString words_;
};

} // namespace toolkit
