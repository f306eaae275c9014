/*
 * Drives a window as a user would, through Qt Test clicks and key presses and explicit event
 * processing; focus questions climb from a Qt widget to the nearest control, and a message filter
 * chained ahead of Qt's previous handler drops only the refused-click warnings.
 */
#include "user_input.h"

#include "toolkit/form.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

namespace support {

namespace {

// Holds the handler that quietRefusedClicks replaced, so messages that are not dropped still reach
// it.
QtMessageHandler standardMessages = nullptr;

void dropRefusedClicks(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("not accepted by receiving widget")))
        standardMessages(type, context, message);
}

// Keeps the window's activation from reaching it.
class ActivationBlocker final : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::WindowActivate;
    }
};

} // namespace

void showWithoutFocus(toolkit::TForm &form, QWidget &otherProgram)
{
    ActivationBlocker blocker;
    // The filter swallows WindowActivate while the form shows and its events are handled, so it is
    // removed only after the other window has been activated.
    form.installEventFilter(&blocker);
    form.Show();
    QApplication::processEvents();
    otherProgram.setWindowTitle(QStringLiteral("another program"));
    otherProgram.resize(64, 64);
    otherProgram.show();
    otherProgram.activateWindow();
    QApplication::processEvents();
    form.removeEventFilter(&blocker);
}

void activate(toolkit::TForm &form)
{
    form.activateWindow();
    QApplication::processEvents();
}

void click(toolkit::TControl &control)
{
    const toolkit::TControl::ClickSpot spot = control.clickSpot();
    QTest::mouseClick(spot.widget, Qt::LeftButton, {}, spot.at);
}

void clickAt(QWidget &window, QPoint at)
{
    QWidget *target = window.childAt(at);
    if (!target)
        target = &window;
    // The point is given in window coordinates, so it is mapped into the target's own before the
    // click.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, at));
}

std::optional<QKeyCombination> keyNamed(const std::string &keys)
{
    const QKeySequence sequence
        = QKeySequence::fromString(QString::fromStdString(keys), QKeySequence::PortableText);
    // More than one key, as in "Ctrl+A, B", or an unknown name both give none.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return std::nullopt;
    return sequence[0];
}

void pressKey(toolkit::TForm &form, QKeyCombination key)
{
    // The window of the program's that has the focus: the main one or one that belongs to it.
    QWidget *active = QApplication::activeWindow();
    QWidget *owner = active;
    // While no window of the form's own is active, such as another program after showWithoutFocus,
    // the press is dropped.
    while (owner && owner != &form)
        owner = owner->parentWidget();
    if (!owner)
        return;
    Qt::Key code = key.key();
    if (code == Qt::Key_Tab && (key.keyboardModifiers() & Qt::ShiftModifier))
        code = Qt::Key_Backtab; // what a keyboard sends for Shift+Tab
    QTest::keyClick(active->windowHandle(), code, key.keyboardModifiers());
}

void quietRefusedClicks()
{
    standardMessages = qInstallMessageHandler(dropRefusedClicks);
}

std::string focusedControl(toolkit::TForm &form)
{
    for (QWidget *widget = form.focusWidget(); widget; widget = widget->parentWidget()) {
        if (toolkit::TControl *control = toolkit::controlOf(widget); control && control != &form)
            return control->Name();
    }
    return "none";
}

} // namespace support
