#pragma once

#include "bit_btn.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "page_control.h"
#include "panel.h"
#include "static_text.h"

#include <span>
#include <stdexcept>
#include <string>
#include <variant>

namespace toolkit {

// A handler of the window class: it takes the object that raised the event.
template<class Form> using Handler = void (Form::*)(TObject *sender);

// The member of the window class that a row's control is stored in; its type gives the class.
template<class Form>
using ControlSlot
    = std::variant<TPanel * Form::*, TStaticText * Form::*, TLabel * Form::*, TImage * Form::*,
                   TPageControl * Form::*, TTabSheet * Form::*, TBitBtn * Form::*>;

// One control of the window's layout, as stored: the common properties, the properties of its
// class, its click handler, and the member that holds it.
template<class Form> struct ControlRow {
    std::string_view name {};
    std::string_view parent {};
    TBounds bounds {};
    std::optional<TColor> color {};
    std::optional<TFont> font {};
    std::string_view caption {};
    TCursor cursor = TCursor::crDefault;
    bool visible = true;
    bool enabled = true;
    PanelProps panel {};
    StaticTextProps staticText {};
    LabelProps label {};
    ImageProps image {};
    PageControlProps pageControl {};
    BitBtnProps bitBtn {};
    Handler<Form> onClick = nullptr;
    ControlSlot<Form> control {};
};

template<class Form> struct TimerRow {
    std::string_view name {};
    int interval = 1000;
    bool enabled = true;
    Handler<Form> onTimer = nullptr;
    TTimer *Form::*timer {};
};

// Binds a handler of the window to an event of `sender`, through the window's dispatch point.
template<class Form>
std::function<void()> bindHandler(Form &form, Handler<Form> handler, TObject *sender)
{
    if (!handler)
        return {};
    return [&form, handler, sender] {
        form.dispatcher().run([&form, handler, sender] { (form.*handler)(sender); });
    };
}

namespace detail {

template<class Control, class Form> Control *create(TControl &parent, const ControlRow<Form> &row)
{
    const ControlInit init {row.name,    row.bounds, row.color,   row.font,
                            row.caption, row.cursor, row.visible, row.enabled};
    if constexpr (std::is_same_v<Control, TPanel>)
        return new TPanel(parent, init, row.panel);
    else if constexpr (std::is_same_v<Control, TStaticText>)
        return new TStaticText(parent, init, row.staticText);
    else if constexpr (std::is_same_v<Control, TLabel>)
        return new TLabel(parent, init, row.label);
    else if constexpr (std::is_same_v<Control, TImage>)
        return new TImage(parent, init, row.image);
    else if constexpr (std::is_same_v<Control, TPageControl>)
        return new TPageControl(parent, init, row.pageControl);
    else if constexpr (std::is_same_v<Control, TTabSheet>)
        return new TTabSheet(parent, init);
    else
        return new TBitBtn(parent, init, row.bitBtn);
}

} // namespace detail

// Builds the rows in order, each under its already built parent (qt parent ownership), and
// stores each control in its member of the window.
template<class Form> void buildControls(Form &form, std::span<const ControlRow<Form>> rows)
{
    for (const ControlRow<Form> &row : rows) {
        TControl *parent = form.controlNamed(row.parent);
        if (!parent)
            throw std::logic_error("layout row " + std::string(row.name)
                                   + " comes before its parent " + std::string(row.parent));
        std::visit(
            [&](auto member) {
                using Control
                    = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
                Control *control = detail::create<Control>(*parent, row);
                control->OnClick = bindHandler(form, row.onClick, control);
                form.adopt(*control);
                form.*member = control;
            },
            row.control);
    }
}

// Creates the timers in order and starts those stored as enabled.
template<class Form> void buildTimers(Form &form, std::span<const TimerRow<Form>> rows)
{
    for (const TimerRow<Form> &row : rows) {
        TTimer &timer = form.addTimer(row.name, row.interval);
        timer.OnTimer = bindHandler(form, row.onTimer, &timer);
        form.*(row.timer) = &timer;
        if (row.enabled)
            form.dispatcher().run([&timer] { timer.SetEnabled(true); });
    }
}

} // namespace toolkit
