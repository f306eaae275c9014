#include "page_control.h"

#include "accessibility.h"
#include "bevel.h"
#include "text_line.h"

#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTabBar>

namespace toolkit {

namespace {

// Tabs are 20 pixels high, the active one 2 pixels higher and wider; its lower edge covers the
// frame's top lines so that it opens into the page.
constexpr int tabStripHeight = 22;
constexpr int tabStripIndent = 2;
constexpr int frameTop = 20;
constexpr int pageMargin = 4; // the frame and a band in the button face colour

// A tab strip drawn in the manner of the rest of the window: raised edges, button face tabs.
class TabStrip : public QTabBar {
public:
    explicit TabStrip(TPageControl &owner) : QTabBar(&owner), owner_(owner) { }

protected:
    QSize tabSizeHint(int index) const override
    {
        const int textWidth = fontMetrics().horizontalAdvance(tabText(index));
        return {textWidth + 12, tabStripHeight};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (i != currentIndex())
                drawTab(painter, i, tabRect(i).adjusted(0, 2, 0, -2));
        }
        if (currentIndex() >= 0)
            drawTab(painter, currentIndex(), tabRect(currentIndex()).adjusted(-2, 0, 2, 0));
    }

private:
    void drawTab(QPainter &painter, int index, const QRect &tab)
    {
        const EdgeColors edges = edgeColors();
        const bool current = index == currentIndex();
        const int l = tab.left(), t = tab.top(), r = tab.right(), b = tab.bottom();
        painter.fillRect(tab.adjusted(1, 1, -1, 0), toQColor(TColor::clBtnFace));
        painter.fillRect(QRect(l, t + 2, 1, b - t - 1), edges.highlight);
        painter.fillRect(QRect(l + 1, t + 1, 1, 1), edges.highlight);
        painter.fillRect(QRect(l + 2, t, r - l - 3, 1), edges.highlight);
        painter.fillRect(QRect(r - 1, t + 1, 1, 1), edges.darkShadow);
        painter.fillRect(QRect(r, t + 2, 1, b - t - 1), edges.darkShadow);
        painter.fillRect(QRect(r - 1, t + 2, 1, b - t - 1), edges.shadow);

        const QRect textArea = tab.adjusted(2, current ? 1 : 0, -2, current ? -2 : 0);
        painter.setPen(textColor(owner_.Font().color, toQColor(TColor::clBtnFace)));
        drawTextLine(painter, textArea, Qt::AlignCenter | Qt::TextSingleLine, tabText(index),
                     owner_.Font().height);
        if (current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = fontMetrics()
                             .boundingRect(textArea, Qt::AlignCenter, tabText(index))
                             .adjusted(-2, 0, 2, 1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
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
    tabStrip_->setGeometry(tabStripIndent, 0, Width() - 2 * tabStripIndent, tabStripHeight);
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
    const EdgeColors edges = edgeColors();
    QRect frame(0, frameTop, Width(), Height() - frameTop);
    frame = frame3D(painter, frame, edges.highlight, edges.darkShadow, 1);
    frame = frame3D(painter, frame, edges.light, edges.shadow, 1);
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
