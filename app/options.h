#pragma once

#include "command_line.h"

#include <array>
#include <optional>
#include <string_view>

// The program's options, each written once: the command line is read with this table, and
// --help and the manual page list it. A new option is one more row.

namespace startup {

// How an option takes its value.
enum class Takes {
    Nothing,
    NextArgument, // "-platform xcb": the next argument, whatever it looks like
    AfterEquals, // "-qmljsdebugger=port:1234", in the same argument
    Either, // "-style fusion" or "-style=fusion"
};

struct Option {
    // Its spellings, as --help lists them; the second is empty for an option of one spelling.
    std::array<std::string_view, 2> names;
    Takes takes = Takes::Nothing;
    std::string_view value {}; // the name of its value in --help: "NAME"
    // What --help says of it; empty for Qt's options that --help only names.
    std::string_view help {};
    // What it asks for beyond showing the window: --help and --version end the reading.
    CommandLine::Request request = CommandLine::Request::ShowWindow;
    // The state it shows the window in; the command line may ask for one state only.
    std::optional<toolkit::TWindowState> windowState {};
    // One of Qt's own options, which Qt takes with one dash or two: it is left for Qt.
    bool qts = false;
    // Where its value is kept too: the check for a display reads it before Qt starts.
    std::optional<QString> DisplayOptions::*keptIn = nullptr;
};

// In the order --help lists them: the program's own, the two of Qt's that --help explains, then
// Qt's others (QGuiApplication, QApplication and the X11 platform), which it only names.
inline constexpr auto options = std::to_array<Option>({
    {.names = {"-h", "--help"},
     .help = "show this help and exit",
     .request = CommandLine::Request::Help},
    {.names = {"--version"},
     .help = "show the version and exit",
     .request = CommandLine::Request::Version},
    {.names = {"--maximized"},
     .help = "show the window maximised: its frame fills the screen's work area, the controls "
             "keep their places",
     .windowState = toolkit::TWindowState::wsMaximized},
    {.names = {"--minimized", "-iconic"},
     .help = "start with the window minimised: nothing shows until it is restored",
     .windowState = toolkit::TWindowState::wsMinimized},
    {.names = {"-platform"},
     .takes = Takes::NextArgument,
     .value = "NAME",
     .help = "show the window on Qt's platform NAME (xcb, wayland, offscreen, ...)",
     .qts = true,
     .keptIn = &DisplayOptions::platform},
    {.names = {"-display"},
     .takes = Takes::NextArgument,
     .value = "DISPLAY",
     .help = "show the window on the X display DISPLAY",
     .qts = true,
     .keptIn = &DisplayOptions::display},
    {.names = {"-platformpluginpath"},
     .takes = Takes::NextArgument,
     .value = "FOLDER",
     .qts = true,
     .keptIn = &DisplayOptions::platformPluginPath},
    {.names = {"-platformtheme"}, .takes = Takes::NextArgument, .value = "NAME", .qts = true},
    {.names = {"-plugin"}, .takes = Takes::NextArgument, .value = "NAME", .qts = true},
    {.names = {"-geometry"}, .takes = Takes::NextArgument, .value = "GEOMETRY", .qts = true},
    {.names = {"-qwindowgeometry"}, .takes = Takes::NextArgument, .value = "GEOMETRY", .qts = true},
    {.names = {"-title"}, .takes = Takes::NextArgument, .value = "TITLE", .qts = true},
    {.names = {"-qwindowtitle"}, .takes = Takes::NextArgument, .value = "TITLE", .qts = true},
    {.names = {"-icon"}, .takes = Takes::NextArgument, .value = "FILE", .qts = true},
    {.names = {"-qwindowicon"}, .takes = Takes::NextArgument, .value = "FILE", .qts = true},
    {.names = {"-name"}, .takes = Takes::NextArgument, .value = "NAME", .qts = true},
    {.names = {"-visual"}, .takes = Takes::NextArgument, .value = "ID", .qts = true},
    {.names = {"-session"}, .takes = Takes::NextArgument, .value = "ID", .qts = true},
    {.names = {"-style"}, .takes = Takes::Either, .value = "STYLE", .qts = true},
    {.names = {"-stylesheet"}, .takes = Takes::Either, .value = "FILE", .qts = true},
    {.names = {"-qmljsdebugger"}, .takes = Takes::AfterEquals, .value = "VALUE", .qts = true},
    {.names = {"-reverse"}, .qts = true},
    {.names = {"-widgetcount"}, .qts = true},
    {.names = {"-testability"}, .qts = true},
    {.names = {"-nograb"}, .qts = true},
    {.names = {"-dograb"}, .qts = true},
});

} // namespace startup
