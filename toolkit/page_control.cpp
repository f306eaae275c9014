#include "page_control.h"

#include "accessibility.h"
#include "bevel.h"
#include "device_pixels.h"
#include "text_line.h"

#include <QPainter>
#include <QShortcut>
#include <QTabBar>

namespace toolkit {

namespace {

// Tabs are 20 pixels high, the active one 2 pixels higher and wider; its lower edge covers the
// frame's top lines so that it opens into the page. The first tab stands 2 pixels in from the
// control's left edge, which the active tab covers.
constexpr int tabHeight = 22;
constexpr int tabIndent = 2;
constexpr int frameTop = 20;
constexpr int frameLines = 2; // the frame's raised edge
constexpr int pageMargin = 4; // the frame and a band in the button face colour

// A tab strip drawn in the manner of the rest of the window: raised edges, button face tabs. It is
// one row taller than its tabs, for the active tab to reach the bottom of the frame's top lines
// where they are wider than two pixels (at 150 %, say).
class TabStrip : public QTabBar {
public:
    explicit TabStrip(TPageControl &owner) : QTabBar(&owner), owner_(owner) { }

protected:
    QSize tabSizeHint(int index) const override
    {
        const int textWidth = fontMetrics().horizontalAdvance(tabText(index));
        return {textWidth + 12 + (index == 0 ? tabIndent : 0), tabHeight};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (i != currentIndex())
                drawTab(painter, i, shownTab(i).adjusted(0, 2, 0, -2));
        }
        if (currentIndex() >= 0)
            drawTab(painter, currentIndex(), shownTab(currentIndex()).adjusted(-2, 0, 2, 0));
    }

private:
    // A tab's place without the indent that the first one carries.
    QRect shownTab(int index) const
    {
        return tabRect(index).adjusted(index == 0 ? tabIndent : 0, 0, 0, 0);
    }

    void drawTab(QPainter &painter, int index, const QRect &tab)
    {
        const bool current = index == currentIndex();
        drawTabEdges(painter, tab, current);
        const QRect textArea = tab.adjusted(2, current ? 1 : 0, -2, current ? -2 : 0);
        const QColor text = textColor(owner_.Font().color, toQColor(TColor::clBtnFace));
        painter.setPen(text);
        drawTextLine(painter, textArea, Qt::AlignCenter | Qt::TextSingleLine, tabText(index),
                     owner_.Font().height);
        if (current && hasFocus()) {
            const QRect textBox
                = fontMetrics().boundingRect(textArea, Qt::AlignCenter, tabText(index));
            drawFocusRect(painter, textBox.adjusted(-2, 0, 2, 1), text);
        }
    }

    // The face and the raised edges with their cut corners, in units of a one-pixel line.
    void drawTabEdges(QPainter &painter, const QRect &tab, bool current)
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

    TPageControl &owner_;
};

ControlInit onPage(ControlInit init, const QRect &page)
{
    init.bounds = {page.left(), page.top(), page.width(), page.height()};
    init.visible = false; // until the page control shows it
    return init;
}

} // namespace

TPageControl::TPageControl(TControl &parent, const ControlInit &init, const Settings &settings)
    : QWidget(&parent.childSurface()),
      TControl(*this, &parent, init),
      settings_(settings),
      tabStrip_(new TabStrip(*this))
{
    tabStrip_->setDrawBase(false);
    tabStrip_->setExpanding(false);
    tabStrip_->setUsesScrollButtons(false);
    tabStrip_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(tabStrip_);
    connect(tabStrip_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });

    const auto addShortcut = [this](QKeyCombination keys, bool forward) {
        auto *shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, forward] { SelectNextPage(forward); });
    };
    addShortcut(Qt::CTRL | Qt::Key_Tab, true);
    addShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, false);

    setAttribute(Qt::WA_OpaquePaintEvent);
    place();
    tabStrip_->setGeometry(0, 0, Width(), tabHeight + 1);
}

std::string TPageControl::otherProperties() const
{
    const TTabSheet *active = ActivePage();
    return "ActivePage " + (active ? active->Name() : std::string("none"));
}

std::vector<QWidget *> TPageControl::accessibleChildren() const
{
    std::vector<QWidget *> children {tabStrip_};
    for (TTabSheet *page : pages_)
        children.push_back(page);
    return children;
}

QAccessibleInterface *TPageControl::accessibleInterfaceOf(QWidget &inner) const
{
    return &inner == tabStrip_ ? tabListAccessible(*tabStrip_) : nullptr;
}

QRect TPageControl::pageRect() const
{
    return QRect(0, frameTop, Width(), Height() - frameTop)
        .adjusted(pageMargin, pageMargin, -pageMargin, -pageMargin);
}

void TPageControl::addPage(TTabSheet &page)
{
    pages_.push_back(&page);
    tabStrip_->addTab(page.Caption()); // the first page added becomes the current one
}

int TPageControl::indexOf(const TTabSheet &page) const
{
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void TPageControl::pageCaptionChanged(const TTabSheet &page)
{
    tabStrip_->setTabText(indexOf(page), page.Caption());
}

void TPageControl::layoutFinished()
{
    for (TTabSheet *page : pages_) {
        if (page->Name() == settings_.activePage)
            SetActivePage(page);
    }
}

TTabSheet *TPageControl::ActivePage() const
{
    const int index = tabStrip_->currentIndex();
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet *page)
{
    const int index = page ? indexOf(*page) : -1;
    if (index >= 0)
        tabStrip_->setCurrentIndex(index);
}

void TPageControl::SelectNextPage(bool forward)
{
    const int count = static_cast<int>(pages_.size());
    if (count == 0)
        return;
    const int step = forward ? 1 : count - 1;
    tabStrip_->setCurrentIndex((tabStrip_->currentIndex() + step) % count);
}

void TPageControl::showPage(int index)
{
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
        pages_[i]->setShown(i == index);
}

void TPageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(Color()));
    const QRectF frame
        = drawRaisedWindowEdge(painter, QRect(0, frameTop, Width(), Height() - frameTop));
    painter.fillRect(frame, toQColor(TColor::clBtnFace));
}

TTabSheet::TTabSheet(TControl &parent, const ControlInit &init, const Settings &)
    : QWidget(&parent.childSurface()),
      TControl(*this, &parent, onPage(init, dynamic_cast<TPageControl &>(parent).pageRect()))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    place();
    PageControl().addPage(*this);
}

TPageControl &TTabSheet::PageControl() const
{
    return dynamic_cast<TPageControl &>(*Parent());
}

TControl::ClickSpot TTabSheet::clickSpot()
{
    QTabBar *strip = PageControl().tabStrip_;
    return {strip, strip->tabRect(PageControl().indexOf(*this)).center()};
}

void TTabSheet::setShown(bool shown)
{
    SetVisible(shown);
}

void TTabSheet::captionChanged()
{
    PageControl().pageCaptionChanged(*this);
}

void TTabSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(Color()));
}

} // namespace toolkit
