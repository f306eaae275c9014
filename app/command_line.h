#pragma once

#include "toolkit/window_state.h"

#include <QString>
#include <optional>

// The program's command line, read before Qt starts, so that --help, --version and a bad option
// are answered without a display. Qt's own options are left in place for Qt. The options are
// those of the table in options.h.

namespace startup {

// The values of Qt's options that decide where the window is shown.
struct DisplayOptions {
    std::optional<QString> platform; // -platform NAME
    std::optional<QString> platformPluginPath; // -platformpluginpath FOLDER
    std::optional<QString> display; // -display NAME (the X display)
};

struct CommandLine {
    enum class Request { ShowWindow, Help, Version, BadUsage };

    Request request = Request::ShowWindow;
    QString badUsage; // what is wrong, for BadUsage: "unknown option '-x'"
    toolkit::TWindowState windowState = toolkit::TWindowState::wsNormal;
    DisplayOptions displayOptions;
};

// Options are read from left to right; the first --help, --version or mistake decides.
CommandLine readCommandLine(int argc, char *argv[]);

// Usage, options, keys and exit codes, as --help prints them; the manual page is made from it.
QString helpText();

// The line --version prints.
QString versionText();

// The line a bad option or argument ends the program with (exit code 2).
QString badUsageLine(const QString &badUsage);

} // namespace startup
