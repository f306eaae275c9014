#include "form.h"

#include "accessibility.h"
#include "icon.h"
#include "shortcuts.h"
#include "text.h"

#include <QCloseEvent>
#include <QPainter>

namespace toolkit {

namespace {

// The frame of a sizeable window as the layout was designed with: 4-pixel borders, and above the
// client area the top border with a 19-pixel title bar. The client area is the outer size less
// these.
constexpr int designedFrameSide = 4;
constexpr int designedFrameTop = 23;

// The window's client area, painted in the window's colour.
class ClientSurface final : public QWidget {
public:
    explicit ClientSurface(TForm &form) : form_(form) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), toQColor(form_.Color()));
    }

private:
    TForm &form_;
};

// The width of the side border of the frame the window system draws; 0 until it has framed it.
int frameSideBorder(const QWidget &window)
{
    return window.geometry().left() - window.frameGeometry().left();
}

ControlInit notShownYet(ControlInit init)
{
    init.visible = false;
    return init;
}

} // namespace

TForm::TForm(const ControlInit &init, const FormSettings &settings, TimerService &timers,
             ErrorBox &errorBox)
    : WidgetBase(nullptr),
      TControl(*this, nullptr, notShownYet(init)),
      settings_(settings),
      timers_(timers),
      results_(toQString(settings.emptyPlaceMark), toQString(settings.listSeparator)),
      narrator_(*this, toQString(settings.listSeparator), results_),
      dispatcher_(errorBox,
                  [this] {
                      results_.handlerFinished();
                      narrator_.handlerFinished();
                  }),
      client_(new ClientSurface(*this))
{
    installAccessibility();
    setObserver(narrator_);
    setWindowTitle(Caption());
    setWindowIcon(iconFromImages(settings_.icon));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(client_);
    client_->setFont(font());
    finishConstruction();
}

TForm::~TForm()
{
    // Timers stop before the controls their handlers touch are destroyed.
    timerList_.clear();
}

std::string TForm::otherProperties() const
{
    std::string text = "Icon";
    for (std::string_view path : settings_.icon)
        text += " " + std::string(path);
    return text;
}

int TForm::ClientWidth() const
{
    return Width() - 2 * designedFrameSide;
}
int TForm::ClientHeight() const
{
    return Height() - designedFrameTop - designedFrameSide;
}

void TForm::applyBounds()
{
    resize(ClientWidth(), ClientHeight());
    placeOnScreen();
}

// The stored position is that of the designed frame's outer edge: its side border lies beyond
// the screen's corner, and its title bar and client area start there. The frame the window system
// draws takes the designed one's place: its side border goes beyond the corner (as far as the
// window system allows) and its title bar starts at the top edge. With no frame, the client area
// starts at the corner. Frame sizes are known only once the window is on the screen, so the
// window is placed again when they become known or change, unless it is minimised or maximised:
// then the window system decides where it lies, and a move would fight it.
void TForm::placeOnScreen()
{
    placedForBorder_ = frameSideBorder(*this);
    const QPoint titleBarCorner(Left() + designedFrameSide, Top() + designedFrameSide);
    move(titleBarCorner - QPoint(placedForBorder_, placedForBorder_));
}

void TForm::Show(TWindowState state)
{
    setWindowState(toQtWindowState(state));
    SetVisible(true);
    if (state != TWindowState::wsMinimized)
        activateWindow();
}

void TForm::adopt(TControl &control)
{
    controls_.push_back(&control);
}

TTimer &TForm::addTimer(std::string_view name, int interval)
{
    const int order = static_cast<int>(timerList_.size()) + 1;
    timerList_.push_back(std::make_unique<TTimer>(name, interval, order, timers_));
    return *timerList_.back();
}

TControl *TForm::controlNamed(std::string_view name)
{
    if (name == Name())
        return this;
    for (TControl *control : controls_) {
        if (control->Name() == name)
            return control;
    }
    return nullptr;
}

TTimer *TForm::timerNamed(std::string_view name)
{
    for (const auto &timer : timerList_) {
        if (timer->Name() == name)
            return timer.get();
    }
    return nullptr;
}

void TForm::finishLayout()
{
    for (TControl *control : controls_)
        control->layoutFinished();

    QRect extent;
    for (TControl *control : controls_) {
        if (control->Parent() == this)
            extent |= QRect(control->Left(), control->Top(), control->Width(), control->Height());
    }
    client_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);

    for (TControl *control : controls_) {
        QWidget &widget = control->widget();
        if (widget.focusProxy() || (widget.focusPolicy() & Qt::TabFocus)) {
            widget.setFocus();
            break;
        }
    }
    const auto tell = [this](const QString &words) { narrator_.tell(words); };
    addShortcuts(*this, controls_, toQString(settings_.shortcutHint),
                 [this, tell](const TControl &control) {
                     if (const QString why = keyRefusal(control); !why.isEmpty())
                         tell(why);
                 });
    results_.layoutFinished(controls_);
    results_.listen([this](ResultChange change, const ShownResult &result) {
        narrator_.resultChanged(change, result);
    });
    if (results_.watchesAny())
        copyKey_
            = std::make_unique<CopyKey>(*this, results_,
                                        CopyKey::Words {toQString(settings_.copiedNotice),
                                                        toQString(settings_.nothingToCopyNotice)},
                                        tell);
}

void TForm::addKey(std::string_view keys, std::string_view does, std::function<void()> pressed)
{
    const QKeySequence key = addWindowKey(*this, keys, std::move(pressed));
    keyHints_ << toQString(settings_.shortcutHint)
                     .arg(key.toString(QKeySequence::NativeText), toQString(does));
}

QString TForm::keyRefusal(const TControl &) const
{
    return {};
}

bool TForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        if (OnActivate)
            OnActivate();
    }
    // The frame may have changed on a move, and on a change of state: a window framed while
    // minimised is restored without a move.
    constexpr Qt::WindowStates placedByWindowSystem
        = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    const bool placeMayChange
        = event->type() == QEvent::Move || event->type() == QEvent::WindowStateChange;
    if (placeMayChange && !(windowState() & placedByWindowSystem)
        && frameSideBorder(*this) != placedForBorder_)
        placeOnScreen();
    return QScrollArea::event(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    SetVisible(false);
    emit closed();
}

} // namespace toolkit
