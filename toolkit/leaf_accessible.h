#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace toolkit {

// An item of the accessible tree that is no widget of its own: a leaf under a widget of class
// `Owner`, known by its name. Qt may ask it while its owner is being destroyed, once the owner's
// own parts are gone: it is valid only while the owner is whole, and says nothing otherwise.
template<class Owner> class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(Owner &owner) : owner_(&owner) { }

    bool isValid() const override { return owner(); }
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
        return kind == QAccessible::Name && owner() ? name() : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }

protected:
    // Asked only while the owner is whole.
    virtual QString name() const = 0;
    // None once the owner's own destructor has run (or once it is gone).
    Owner *owner() const { return dynamic_cast<Owner *>(owner_.data()); }

private:
    QPointer<QWidget> owner_;
};

} // namespace toolkit
