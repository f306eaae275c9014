#include "tab_strip.h"

#include "access_key.h"
#include "bevel.h"
#include "control.h"
#include "device_pixels.h"
#include "leaf_accessible.h"
#include "page_control.h"
#include "text_line.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

// The first tab stands 2 pixels in from the control's left edge, which the active tab covers.
constexpr int tabIndent = 2;

// Tab captions are drawn, measured and named with their access-key marks read.
constexpr int captionFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

// One tab of a tab strip: selected while its page shows; pressing it shows its page.
class TabAccessible final : public LeafAccessible, public QAccessibleActionInterface {
public:
    TabAccessible(TabStrip &strip, int index) : LeafAccessible(strip), index_(index) { }

    bool isValid() const override { return LeafAccessible::isValid() && index_ < strip().count(); }
    QRect rect() const override
    {
        const QRect tab = strip().tabRect(index_);
        return {strip().mapToGlobal(tab.topLeft()), tab.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !strip().isVisible();
        state.selectable = true;
        state.selected = strip().currentIndex() == index_;
        state.focusable = true;
        state.focused = state.selected && strip().hasFocus();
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
        if (action == pressAction())
            strip().setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Description ? strip().tabDescription(index_)
                                                : LeafAccessible::text(kind);
    }

private:
    QString name() const override { return shownCaption(strip().tabText(index_)); }
    TabStrip &strip() const { return static_cast<TabStrip &>(owner()); }

    int index_;
};

// A tab strip as a list of its tabs.
class TabListAccessible final : public QAccessibleWidget {
public:
    explicit TabListAccessible(TabStrip &strip)
        : QAccessibleWidget(&strip, QAccessible::PageTabList),
          strip_(strip)
    {
    }
    ~TabListAccessible() override
    {
        for (QAccessible::Id id : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return strip_.count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (static_cast<int>(tabs_.size()) <= index) {
            const int next = static_cast<int>(tabs_.size());
            tabs_.push_back(
                QAccessible::registerAccessibleInterface(new TabAccessible(strip_, next)));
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
        return strip_.hasFocus() ? child(strip_.currentIndex()) : nullptr;
    }
    // The focus is the current tab's, which is reported focused in the strip's place.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }

private:
    TabStrip &strip_;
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
}

QAccessibleInterface *TabStrip::makeAccessible()
{
    return new TabListAccessible(*this);
}

QString TabStrip::tabDescription(int index) const
{
    return owner_.tabDescription(index);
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
