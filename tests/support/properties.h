#pragma once

#include "pages/tform1.h"
#include "recording_error_box.h"
#include "user_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

// What the tests read of a window, once for the golden dump, the scenario runner and the
// timeline watcher: the properties of its controls and timers and the window's other values, each
// with its name as scenario files write it and how to read it.

namespace support {

// A control's name where a value names one (the active page, the focused control), or "none".
struct ControlName {
    std::string text;
    bool operator==(const ControlName &) const = default;
};

// A value as read. Values compare as read and are printed in their written form.
using Value = std::variant<std::int64_t, bool, QString, toolkit::TColor, ControlName>;

// The written form of a value, as scenario files, their `show` lines, traces and the golden dump
// write it: numbers in decimal, true or false, texts quoted with `quoted`, colours and control
// names bare.
std::string written(const Value &value);

// A text in double quotes, with its quotes and backslashes escaped by a backslash, and its line
// breaks and tabs written as \n and \t.
std::string quoted(const std::string &text);

// Every row of the window's list of results, newest first, one line each.
QString historyRows(TForm1 &form);

struct ControlProperty {
    std::string_view name;
    bool (*has)(const toolkit::TControl &control);
    Value (*read)(const toolkit::TControl &control);
};

constexpr bool everyControl(const toolkit::TControl &)
{
    return true;
}

// The properties of every control (Color only of those that show a colour of their own), in the
// order in which traces list a control's changes.
inline constexpr auto controlProperties = std::to_array<ControlProperty>({
    {"Left", everyControl, [](auto &c) -> Value { return std::int64_t {c.Left()}; }},
    {"Top", everyControl, [](auto &c) -> Value { return std::int64_t {c.Top()}; }},
    {"Width", everyControl, [](auto &c) -> Value { return std::int64_t {c.Width()}; }},
    {"Height", everyControl, [](auto &c) -> Value { return std::int64_t {c.Height()}; }},
    {"Visible", everyControl, [](auto &c) -> Value { return c.Visible(); }},
    {"Enabled", everyControl, [](auto &c) -> Value { return c.Enabled(); }},
    {"Caption", everyControl, [](auto &c) -> Value { return c.Caption(); }},
    {"Color", [](auto &c) { return c.HasColor(); }, [](auto &c) -> Value { return c.Color(); }},
});

struct TimerProperty {
    std::string_view name;
    Value (*read)(const toolkit::TTimer &timer);
};

// Every timer's properties, in the order in which the golden dump lists them.
inline constexpr auto timerProperties = std::to_array<TimerProperty>({
    {"Interval", [](auto &t) -> Value { return std::int64_t {t.Interval()}; }},
    {"Enabled", [](auto &t) -> Value { return t.Enabled(); }},
});

// A value of the window beyond its controls' and timers' properties.
struct WindowValue {
    std::string_view name; // NAME or NAME.PROP
    Value (*read)(TForm1 &form, const RecordingErrorBox &errorBox);
};

// In the order in which traces list their changes, after every control and timer.
inline constexpr auto windowValues = std::to_array<WindowValue>({
    {"DrawCounter", [](auto &form, auto &) -> Value { return std::int64_t {form.DrawCounter}; }},
    {"Seed", [](auto &form, auto &) -> Value { return std::int64_t {form.RandomSource.seed()}; }},
    {"ErrorBox.Count", [](auto &, auto &box) -> Value { return std::int64_t {box.count}; }},
    {"ErrorBox.Text", [](auto &, auto &box) -> Value { return box.lastText; }},
    {"PageControl1.ActivePage",
     [](auto &form, auto &) -> Value {
         const TTabSheet *page = form.PageControl1->ActivePage();
         return ControlName {page ? page->Name() : "none"};
     }},
    {"Form1.Focus", [](auto &form, auto &) -> Value { return ControlName {focusedControl(form)}; }},
    // The text on the clipboard, where the Copy key puts a result.
    {"Clipboard", [](auto &, auto &) -> Value { return QGuiApplication::clipboard()->text(); }},
    // The list of this run's results: whether its window shows, how many rows it holds, every
    // row as its Ctrl+C copies it (newest first, one line each), and the row the keyboard is on
    // (1 the newest; 0 while the list does not show or is empty).
    {"History.Visible",
     [](auto &form, auto &) -> Value { return form.History.list().isVisible(); }},
    {"History.Count",
     [](auto &form, auto &) -> Value {
         return static_cast<std::int64_t>(form.History.list().rows().size());
     }},
    {"History.Rows", [](auto &form, auto &) -> Value { return historyRows(form); }},
    {"History.Current",
     [](auto &form, auto &) -> Value {
         return std::int64_t {form.History.list().currentRow() + 1};
     }},
});

// The row of that name in one of the tables above, or none.
template<class Row, std::size_t size>
constexpr const Row *named(const std::array<Row, size> &table, std::string_view name)
{
    const auto found = std::ranges::find(table, name, &Row::name);
    return found == table.end() ? nullptr : &*found;
}

// The control property of that name, for code that names one: a name not in the table does
// not compile. (It compares no pointers: the sanitizer build's checks of pointers are not
// constant expressions.)
consteval const ControlProperty &controlProperty(std::string_view name)
{
    for (const ControlProperty &property : controlProperties) {
        if (property.name == name)
            return property;
    }
    throw std::invalid_argument("no control property of that name");
}

} // namespace support
