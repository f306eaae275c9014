#pragma once

#include "control.h"
#include "copy_key.h"
#include "dispatcher.h"
#include "narrator.h"
#include "result_watch.h"
#include "timer.h"
#include "widget_base.h"
#include "window_state.h"

#include <QScrollArea>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

namespace toolkit {

class TimerService;

struct FormSettings {
    std::string_view className {}; // the class of the program's window
    std::span<const std::string_view> icon {}; // resource paths of the icon's images
    std::string_view listSeparator = ", "; // between the items of a spoken list, UTF-8
    // How a control's shortcut is told, in its tooltip and in the description of its page's tab:
    // %1 the key, %2 the control's caption. UTF-8.
    std::string_view shortcutHint = "%1: %2";
    // Told once the Copy key has copied: %1 the result as heard (result_watch.h). UTF-8.
    std::string_view copiedNotice = "Copied %1";
    // Told when the Copy key finds no result on show to copy. UTF-8.
    std::string_view nothingToCopyNotice = "Nothing to copy";
    // What a result's text holds in place of an empty caption, as seen and copied. UTF-8.
    std::string_view emptyPlaceMark = "-";
};

// The window: a title, an icon, a client surface in the window's colour where its controls lie,
// scroll bars when the client area is smaller than the controls; a larger client area, a
// maximised window's say, shows more of the surface. It owns its timers. Its
// activation handler runs once, when the window first receives the keyboard focus; closing it
// by any means ends the program. The shortcuts its rows name and the Copy key work from anywhere
// in it (shortcuts.h, copy_key.h).
class TForm : public WidgetBase<QScrollArea>, public TControl {
    Q_OBJECT

public:
    // Width and Height of `init` are the outer size, frame included.
    TForm(const ControlInit &init, const FormSettings &settings, TimerService &timers,
          ErrorBox &errorBox);
    ~TForm() override;

    // The window itself, not the client surface that Qt's scroll area holds.
    using TControl::widget;

    std::string_view ClassName() const override { return settings_.className; }
    bool IsWindowed() const override { return true; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Window; }
    std::string otherProperties() const override;
    QWidget &childSurface() const override { return *client_; }

    int ClientWidth() const;
    int ClientHeight() const;

    // Shows the window in `state`, as a program's main window at start: normal or maximised, it
    // asks for the keyboard focus; minimised, it waits for the user to restore it.
    void Show(TWindowState state = TWindowState::wsNormal);
    std::function<void()> OnActivate;

    Dispatcher &dispatcher() { return dispatcher_; }

    // The controls and timers in creation order.
    void adopt(TControl &control);
    const std::vector<TControl *> &controls() const { return controls_; }
    TTimer &addTimer(std::string_view name, int interval);
    const std::vector<std::unique_ptr<TTimer>> &timers() const { return timerList_; }
    TControl *controlNamed(std::string_view name);
    TTimer *timerNamed(std::string_view name);

    // Tells when the window's results appear, change and end, on whatever page they lie, once
    // the handler that did it has finished (result_watch.h). Anyone may listen; the narrator
    // starts listening when the layout is finished, after those who started before, and the Copy
    // key asks the watch for the result on show.
    ResultWatch &results() { return results_; }

    // Asked when a row's shortcut finds its control on show but disabled, for the words that tell
    // assistive technology why the key does nothing; empty words, as here, tell nothing.
    virtual QString keyRefusal(const TControl &control) const;

    // A key that works from anywhere in the window, as Qt writes key sequences ("Ctrl+H"): it
    // runs `pressed`, which is no handler of the program's and so does not go through the
    // dispatch point. Every tab's description tells it with `does` (UTF-8), in the words of
    // FormSettings::shortcutHint. Throws std::logic_error if `keys` is not one key.
    void addKey(std::string_view keys, std::string_view does, std::function<void()> pressed);
    // How the keys added so far are told, in the order they were added.
    const QStringList &keyHints() const { return keyHints_; }

    // Once every control is built: lets each control finish what needs the others, lets the
    // client area scroll over all controls, puts the keyboard focus on the first control that
    // takes it, gives the window the keys its rows name, and readies what the window tells
    // assistive technology.
    void finishLayout();

signals:
    void closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void applyBounds() override;

private:
    void placeOnScreen();

    FormSettings settings_;
    TimerService &timers_;
    ResultWatch results_;
    Narrator narrator_;
    std::unique_ptr<CopyKey> copyKey_; // if some control stands for a result
    Dispatcher dispatcher_;
    QWidget *client_;
    std::vector<TControl *> controls_;
    std::vector<std::unique_ptr<TTimer>> timerList_;
    QStringList keyHints_;
    bool activated_ = false;
    int placedForBorder_ = 0; // the frame's side border the window was last placed for
};

} // namespace toolkit
