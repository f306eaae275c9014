#pragma once

#include <array>
#include <string_view>

// The keys the window answers to, each written once: the rows take their shortcuts from here, and
// --help and the manual page list this table. A new key is one more row.

namespace pages {

struct WindowKey {
    // The keys, each as Qt writes key sequences ("Ctrl+Shift+Tab"), ", " between them.
    std::string_view keys;
    // The control that must hold the keyboard focus for the keys to work; empty: they work
    // anywhere in the window.
    std::string_view focus {};
    // What they do, in English, as --help and the manual page say it.
    std::string_view does;
};

// Starts the draw of the page on show, as a click on its Start panel does: beside the close
// button's Alt+C, and clear of the screen reader's own keys.
inline constexpr WindowKey startKey {
    .keys = "Alt+S",
    .does = "start the draw of the page shown, as a click on its スタート panel does; while that "
            "panel is locked it does nothing but tell a screen reader why"};

// Opens the list of this run's results, or brings it forward, as browsers open their history.
inline constexpr WindowKey historyKey {
    .keys = "Ctrl+H",
    .does = "open the list of this run's last 1000 results, これまでの結果, newest first (past "
            "1000 the oldest go), or bring it forward, minimised or not, on the row it was on; in "
            "it Up, Down, Home and End go from row to row, Ctrl+A selects every row, Ctrl+C "
            "copies the selected rows, one line each, and Escape closes it"};

// In the order --help lists them. The Copy key is the desktop's (Qt's standard key), listed by
// its first key; the close button's access key comes from its caption, "閉じる(&C)".
inline constexpr auto windowKeys = std::to_array<WindowKey>({
    {.keys = "Ctrl+Tab, Ctrl+Shift+Tab",
     .does = "show the next or the previous page, going round at either end"},
    {.keys = "Left, Right",
     .focus = "PageControl1",
     .does = "show the page to the left or right, while the tabs have the focus"},
    {.keys = "Tab, Shift+Tab", .does = "move the focus between the tabs and the close button"},
    startKey,
    {.keys = "Ctrl+C",
     .does = "copy the result of the page shown to the clipboard as its digits in order (for "
             "example 42), a place left empty as - (6-7), once its draw has finished; before "
             "that, and while a draw runs, the clipboard keeps what it has and a screen reader "
             "is told there is nothing to copy"},
    historyKey,
    {.keys = "Alt+C", .does = "close the window, also in the middle of a draw"},
    {.keys = "Space, Return, Enter, C",
     .focus = "BitBtn1",
     .does = "close the window, while the close button has the focus"},
});

} // namespace pages
