#include "tab_strip.h"

#include "access_key.h"
#include "bevel.h"
#include "control.h"
#include "device_pixels.h"
#include "leaf_accessible.h"
#include "page_control.h"
#include "text_line.h"
#include "widget_accessible.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

// The first tab stands 2 pixels in from the control's left edge, which the active tab covers.
constexpr int tabIndent = 2;

// Tab captions are drawn, measured and named with their access-key marks read.
constexpr int captionFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

// One tab of a tab strip: selected while its page shows; pressing it shows its page. Like the
// strip's, it says nothing once the strip is no longer whole.
class TabAccessible final : public LeafAccessible<TabStrip>, public QAccessibleActionInterface {
public:
    TabAccessible(TabStrip &strip, int index) : LeafAccessible(strip), index_(index) { }

    bool isValid() const override { return owner() && index_ < owner()->count(); }
    QRect rect() const override
    {
        const TabStrip *strip = owner();
        if (!strip)
            return {};
        const QRect tab = strip->tabRect(index_);
        return {strip->mapToGlobal(tab.topLeft()), tab.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const TabStrip *strip = owner();
        if (!strip)
            return state;
        state.invisible = !strip->isVisible();
        state.selectable = true;
        state.selected = strip->currentIndex() == index_;
        state.focusable = true;
        state.focused = state.selected && strip->hasFocus();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (TabStrip *strip = owner(); strip && action == pressAction())
            strip->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Description)
            return LeafAccessible::text(kind);
        const TabStrip *strip = owner();
        return strip ? strip->tabDescription(index_) : QString();
    }

private:
    QString name() const override { return shownCaption(owner()->tabText(index_)); }

    int index_;
};

// A tab strip as a list of its tabs. Qt keeps it as long as the strip's widget, and may ask it
// while the strip is being destroyed: it finds the strip through its widget whenever asked, and
// says nothing once the strip is no longer whole.
class TabListAccessible final : public WidgetAccessible {
public:
    explicit TabListAccessible(TabStrip &strip) : WidgetAccessible(&strip, QAccessible::PageTabList)
    {
    }
    ~TabListAccessible() override
    {
        for (QAccessible::Id id : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return QAccessibleWidget::isValid() && strip(); }
    int childCount() const override
    {
        const TabStrip *strip = this->strip();
        return strip ? strip->count() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        TabStrip *strip = this->strip();
        if (!strip || index < 0 || index >= strip->count())
            return nullptr;
        while (static_cast<int>(tabs_.size()) <= index) {
            const int next = static_cast<int>(tabs_.size());
            tabs_.push_back(
                QAccessible::registerAccessibleInterface(new TabAccessible(*strip, next)));
        }
        return QAccessible::accessibleInterface(tabs_[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto found = std::find_if(tabs_.begin(), tabs_.end(), [&](QAccessible::Id id) {
            return QAccessible::accessibleInterface(id) == child;
        });
        return found == tabs_.end() ? -1 : static_cast<int>(found - tabs_.begin());
    }
    QAccessibleInterface *focusChild() const override
    {
        const TabStrip *strip = this->strip();
        return strip && strip->hasFocus() ? child(strip->currentIndex()) : nullptr;
    }
    // The focus is the current tab's, which is reported focused in the strip's place.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }

private:
    // None once the strip's own destructor has run.
    TabStrip *strip() const { return dynamic_cast<TabStrip *>(widget()); }

    mutable std::vector<QAccessible::Id> tabs_; // made as they are asked for
};

} // namespace

TabStrip::TabStrip(TPageControl &owner) : QTabBar(&owner.widget()), owner_(owner)
{
    // Qt reports the tab that becomes current as selected, and nothing of the one before.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (selected_ >= 0 && selected_ < count() && selected_ != index) {
            QAccessibleEvent deselected(this, QAccessible::Selection);
            deselected.setChild(selected_);
            QAccessible::updateAccessibility(&deselected);
        }
        selected_ = index;
    });
    dropInterfaceMadeTooEarly(*this);
}

QAccessibleInterface *TabStrip::makeAccessible()
{
    return new TabListAccessible(*this);
}

QString TabStrip::tabDescription(int index) const
{
    // Asked by assistive technology, which may ask while the page control is being destroyed and
    // the strip is not yet: the page control is found through the widget, and is none by then.
    const auto *owner = dynamic_cast<const TPageControl *>(controlOf(parentWidget()));
    return owner ? owner->tabDescription(index) : QString();
}

QSize TabStrip::tabSizeHint(int index) const
{
    const int textWidth = fontMetrics().horizontalAdvance(shownCaption(tabText(index)));
    return {textWidth + 12 + (index == 0 ? tabIndent : 0), tabHeight};
}

void TabStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex())
            drawTab(painter, i, shownTab(i).adjusted(0, 2, 0, -2));
    }
    if (currentIndex() >= 0)
        drawTab(painter, currentIndex(), shownTab(currentIndex()).adjusted(-2, 0, 2, 0));
}

// A tab's place without the indent that the first one carries.
QRect TabStrip::shownTab(int index) const
{
    return tabRect(index).adjusted(index == 0 ? tabIndent : 0, 0, 0, 0);
}

void TabStrip::drawTab(QPainter &painter, int index, const QRect &tab)
{
    const bool current = index == currentIndex();
    drawTabEdges(painter, tab, current);
    const QRect textArea = tab.adjusted(2, current ? 1 : 0, -2, current ? -2 : 0);
    const QColor text = textColor(owner_.Font().color, toQColor(TColor::clBtnFace));
    painter.setPen(text);
    drawTextLine(painter, textArea, Qt::AlignCenter | captionFlags, tabText(index),
                 owner_.Font().height);
    if (current && hasFocus()) {
        const QRect textBox
            = fontMetrics().boundingRect(textArea, Qt::AlignCenter | captionFlags, tabText(index));
        drawFocusRect(painter, textBox.adjusted(-2, 0, 2, 1), text);
    }
}

// The face and the raised edges with their cut corners, in units of a one-pixel line.
void TabStrip::drawTabEdges(QPainter &painter, const QRect &tab, bool current)
{
    const EdgeColors edges = edgeColors();
    const DevicePixels device(painter);
    const int u = device.lineWidth(1);
    const QRect area = device.toDevice(tab);
    const int l = area.left(), t = area.top(), r = area.right() + 1;
    // The strip lies at the top of the page control, so the frame's top is at the same height.
    const int b = current ? device.toDevice(QRectF(0, frameTop, 1, 1)).top() + frameLines * u
                          : area.bottom() + 1;
    const auto fill = [&](int left, int top, int right, int bottom, const QColor &color) {
        painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), color);
    };
    fill(l + u, t + u, r - u, b, toQColor(TColor::clBtnFace));
    fill(l, t + 2 * u, l + u, b, edges.highlight);
    fill(l + u, t + u, l + 2 * u, t + 2 * u, edges.highlight);
    fill(l + 2 * u, t, r - 2 * u, t + u, edges.highlight);
    fill(r - 2 * u, t + u, r - u, t + 2 * u, edges.darkShadow);
    fill(r - u, t + 2 * u, r, b, edges.darkShadow);
    fill(r - 2 * u, t + 2 * u, r - u, b, edges.shadow);
}

} // namespace toolkit
