/*
 * Pairs a TabStrip with the TTabSheet children, which register themselves as they are made. The
 * strip's current index is the only record of the active page. Every change of it, by click, keys,
 * SelectNextPage or SetActivePage, reaches showPage. The page named in the settings is chosen only
 * in layoutFinished, once the sheets exist.
 */
#include "page_control.h"

#include "accessibility.h"
#include "bevel.h"
#include "form.h"
#include "tab_strip.h"

#include <QPainter>
#include <QShortcut>
#include <QTabBar>

namespace toolkit {

namespace {

constexpr int pageMargin = 4; // the frame and a band in the button face colour

ControlInit onPage(ControlInit init, const QRect &page)
{
    // A sheet always fills the page area, whatever bounds it was given; only the other fields of
    // init are kept.
    init.bounds = {page.left(), page.top(), page.width(), page.height()};
    init.visible = false; // until the page control shows it
    return init;
}

} // namespace

TPageControl::TPageControl(TControl &parent, const ControlInit &init, const Settings &settings)
    : WidgetBase(&parent.childSurface()),
      TControl(*this, &parent, init),
      settings_(settings),
      tabStrip_(new TabStrip(*this))
{
    tabStrip_->setDrawBase(false);
    tabStrip_->setExpanding(false);
    tabStrip_->setUsesScrollButtons(false);
    // With StrongFocus and the focus proxy, focus given to the page control lands on the strip,
    // where the arrow keys move between tabs.
    tabStrip_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(tabStrip_);
    connect(tabStrip_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });

    const auto addShortcut = [this](QKeyCombination keys, bool forward) {
        auto *shortcut = new QShortcut(QKeySequence(keys), this);
        // WindowShortcut makes Ctrl+Tab work wherever the focus is in the window, not only inside
        // the page control.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, forward] { SelectNextPage(forward); });
    };
    addShortcut(Qt::CTRL | Qt::Key_Tab, true);
    addShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, false);

    // Opaque painting promises that paintEvent covers every pixel, which it keeps by filling the
    // whole rect first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    finishConstruction();
    tabStrip_->setGeometry(0, 0, Width(), TabStrip::tabHeight + 1);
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
    // Known by its class rather than as tabStrip_, which is set only once the strip is made: Qt
    // may ask while it is being made, and again once it is being destroyed, when it is no strip.
    auto *strip = dynamic_cast<TabStrip *>(&inner);
    return strip ? strip->makeAccessible() : nullptr;
}

QRect TPageControl::pageRect() const
{
    return QRect(0, TabStrip::frameTop, Width(), Height() - TabStrip::frameTop)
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
    // Every page whose Name matches is made active in turn, so with duplicate names the last wins;
    // with no match, the first page added stays current.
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
    // Stepping by count-1 is stepping back one modulo count while keeping the sum non-negative:
    // with 3 pages on index 0, (0 + 2) % 3 = 2, the last page.
    const int step = forward ? 1 : count - 1;
    tabStrip_->setCurrentIndex((tabStrip_->currentIndex() + step) % count);
}

void TPageControl::showPage(int index)
{
    // Exactly one page is visible for a valid index, and none for -1.
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
        pages_[i]->setShown(i == index);
    // With the focus on the tab strip, the focus names the new tab; from elsewhere nothing would.
    if (isVisible() && !tabStrip_->hasFocus() && index >= 0
        && index < static_cast<int>(pages_.size()))
        tell(toolkit::accessibleName(*pages_[index]));
}

QString TPageControl::tabDescription(int index) const
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return {};
    QStringList hints;
    // Each descendant widget of the page whose control has a shortcut adds its tooltip; widgets
    // with no control are skipped.
    for (QWidget *inner : pages_[index]->widget().findChildren<QWidget *>()) {
        const TControl *control = controlOf(inner);
        if (control && !control->Shortcut().empty())
            hints << inner->toolTip();
    }
    if (const auto *form = dynamic_cast<const TForm *>(controlOf(window())))
        hints << form->keyHints();
    return spokenList(hints);
}

void TPageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(Color()));
    // The raised edge starts at frameTop, under the tabs, and the area inside it is filled with
    // the button face.
    const QRectF frame = drawRaisedWindowEdge(
        painter, QRect(0, TabStrip::frameTop, Width(), Height() - TabStrip::frameTop));
    painter.fillRect(frame, toQColor(TColor::clBtnFace));
}

// The parent must be a TPageControl: the reference cast throws std::bad_cast otherwise.
TTabSheet::TTabSheet(TControl &parent, const ControlInit &init, const Settings &)
    : WidgetBase(&parent.childSurface()),
      TControl(*this, &parent, onPage(init, dynamic_cast<TPageControl &>(parent).pageRect()))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    finishConstruction();
    // Each sheet adds its tab as the last one, so tabs follow the order the sheets are made in.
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
