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

// The settings of each control class that a layout row can build.
using ControlSettings
    = std::variant<TPanel::Settings, TStaticText::Settings, TLabel::Settings, TImage::Settings,
                   TPageControl::Settings, TTabSheet::Settings, TBitBtn::Settings>;

// The member of the window class that a row's control is stored in; its type gives the class.
template<class Form>
using ControlSlot
    = std::variant<TPanel * Form::*, TStaticText * Form::*, TLabel * Form::*, TImage * Form::*,
                   TPageControl * Form::*, TTabSheet * Form::*, TBitBtn * Form::*>;

// One control of the window's layout, as stored: the member that holds it, the properties every
// control has, the settings of its own class, and its click handler. The settings must be those
// of the member's class: a row that gives a panel's settings to a label does not compile.
template<class Form> struct ControlRow {
    template<class Control>
    constexpr ControlRow(Control *Form::*member, const ControlInit &common,
                         const typename Control::Settings &settings = {},
                         Handler<Form> onClick = nullptr)
        : control(member),
          common(common),
          settings(settings),
          onClick(onClick)
    {
    }

    ControlSlot<Form> control;
    ControlInit common;
    ControlSettings settings;
    Handler<Form> onClick;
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

// Builds the rows in order, each under its already built parent (Qt parent ownership), and
// stores each control in its member of the window.
template<class Form> void buildControls(Form &form, std::span<const ControlRow<Form>> rows)
{
    for (const ControlRow<Form> &row : rows) {
        TControl *parent = form.controlNamed(row.common.parent);
        if (!parent)
            throw std::logic_error("layout row " + std::string(row.common.name)
                                   + " comes before its parent " + std::string(row.common.parent));
        std::visit(
            [&](auto member) {
                using Control
                    = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
                const auto &settings = std::get<typename Control::Settings>(row.settings);
                Control *control = new Control(*parent, row.common, settings);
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
