#pragma once

#include "leaf_accessible.h"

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

} // namespace toolkit
