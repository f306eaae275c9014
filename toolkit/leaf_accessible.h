#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace toolkit {

// An item of the accessible tree that is no widget of its own: a leaf under the widget `owner`,
// known by its name.
class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(QWidget &owner) : owner_(&owner) { }

    bool isValid() const override { return !owner_.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner_);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? name() : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }

protected:
    virtual QString name() const = 0;
    QWidget &owner() const { return *owner_; }

private:
    QPointer<QWidget> owner_;
};

} // namespace toolkit
