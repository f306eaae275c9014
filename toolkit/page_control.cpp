#include "page_control.h"

#include "bevel.h"

#include <QPainter>
#include <QShortcut>
#include <QTabBar>

namespace toolkit {

namespace {

constexpr int tabStripHeight = 21;
constexpr int tabStripIndent = 2;
constexpr int frameTop = tabStripHeight - 1; // the active tab overlaps the frame's top line
constexpr int pageMargin = 4; // the frame and a band in the control's colour

// A tab strip whose tabs are as high as the strip, whatever the style would make them.
class TabStrip : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        return {QTabBar::tabSizeHint(index).width(), tabStripHeight};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

ControlInit onPage(ControlInit init, const QRect &page)
{
    init.bounds = {page.left(), page.top(), page.width(), page.height()};
    init.visible = false; // until the page control shows it
    return init;
}

} // namespace

TPageControl::TPageControl(TControl &parent, const ControlInit &init, const PageControlProps &props)
    : QWidget(&parent.childSurface()), TControl(*this, &parent, init), props_(props),
      tabStrip_(new TabStrip(this))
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

QRect TPageControl::pageRect() const
{
    return QRect(0, frameTop, Width(), Height() - frameTop)
        .adjusted(pageMargin, pageMargin, -pageMargin, -pageMargin);
}

void TPageControl::addPage(TTabSheet &page)
{
    pages_.push_back(&page);
    tabStrip_->addTab(page.caption()); // the first page added becomes the current one
}

void TPageControl::pageCaptionChanged(const TTabSheet &page)
{
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    if (found != pages_.end())
        tabStrip_->setTabText(static_cast<int>(found - pages_.begin()), page.caption());
}

TTabSheet *TPageControl::ActivePage() const
{
    const int index = tabStrip_->currentIndex();
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet *page)
{
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    if (found != pages_.end())
        tabStrip_->setCurrentIndex(static_cast<int>(found - pages_.begin()));
}

void TPageControl::SelectNextPage(bool forward)
{
    const int count = static_cast<int>(pages_.size());
    if (count == 0)
        return;
    const int step = forward ? 1 : count - 1;
    tabStrip_->setCurrentIndex((tabStrip_->currentIndex() + step) % count);
}

QRect TPageControl::tabRect(const TTabSheet &page) const
{
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    if (found == pages_.end())
        return {};
    return tabStrip_->tabRect(static_cast<int>(found - pages_.begin()))
        .translated(tabStrip_->pos());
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
    frame3D(painter, frame, edges.light, edges.shadow, 1);
}

TTabSheet::TTabSheet(TControl &parent, const ControlInit &init)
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
