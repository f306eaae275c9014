#include "command_line.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <string_view>

namespace startup {

namespace {

// The keys the window answers to, as --help lists them (the manual page lists the same).
struct Key {
    std::string_view keys;
    std::string_view does;
};
constexpr auto keys = std::to_array<Key>({
    {"Ctrl+Tab, Ctrl+Shift+Tab", "show the next or the previous page"},
    {"Left, Right", "show the page to the left or right, while the tabs have the focus"},
    {"Tab, Shift+Tab", "move the focus between the tabs and the close button"},
    {"Alt+S", "start the draw of the page shown, as a click on its Start panel does"},
    {"Ctrl+C", "copy the page's result as its digits, once its draw has finished"},
    {"Alt+C", "close the window, also in the middle of a draw"},
    {"Space, Return, C", "close the window, while the close button has the focus"},
});

// The options Qt 6 takes from every program's command line (QGuiApplication, QApplication and
// the X11 platform), written with one dash; Qt takes each with two as well.
enum class Takes { Nothing, Value };
struct QtOption {
    std::string_view name;
    Takes takes;
};
constexpr auto qtOptions = std::to_array<QtOption>({
    {"-platform", Takes::Value},        {"-platformpluginpath", Takes::Value},
    {"-platformtheme", Takes::Value},   {"-plugin", Takes::Value},
    {"-display", Takes::Value},         {"-geometry", Takes::Value},
    {"-qwindowgeometry", Takes::Value}, {"-title", Takes::Value},
    {"-qwindowtitle", Takes::Value},    {"-icon", Takes::Value},
    {"-qwindowicon", Takes::Value},     {"-name", Takes::Value},
    {"-visual", Takes::Value},          {"-session", Takes::Value},
    {"-style", Takes::Value},           {"-stylesheet", Takes::Value},
    {"-reverse", Takes::Nothing},       {"-widgetcount", Takes::Nothing},
    {"-testability", Takes::Nothing},   {"-nograb", Takes::Nothing},
    {"-dograb", Takes::Nothing},
});
// Qt's options that carry their value after "=" in the same argument.
constexpr auto qtOptionsWithEquals = std::to_array<std::string_view>({
    "-style=",
    "-stylesheet=",
    "-qmljsdebugger=",
});

const QtOption *findQtOption(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    const auto option = std::ranges::find(qtOptions, argument, &QtOption::name);
    return option == qtOptions.end() ? nullptr : &*option;
}

bool isQtOptionWithEquals(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    return std::ranges::any_of(
        qtOptionsWithEquals, [&](std::string_view prefix) { return argument.starts_with(prefix); });
}

// Where one of Qt's values that decide the display goes, if it is one of them.
std::optional<QString> *displayOption(DisplayOptions &options, std::string_view name)
{
    if (name == "-platform")
        return &options.platform;
    if (name == "-platformpluginpath")
        return &options.platformPluginPath;
    if (name == "-display")
        return &options.display;
    return nullptr;
}

QString quoted(std::string_view argument)
{
    return u'\'' + QString::fromLocal8Bit(argument.data(), qsizetype(argument.size())) + u'\'';
}

CommandLine badUsage(QString what)
{
    CommandLine commandLine;
    commandLine.request = CommandLine::Request::BadUsage;
    commandLine.badUsage = std::move(what);
    return commandLine;
}

} // namespace

CommandLine readCommandLine(int argc, char *argv[])
{
    CommandLine commandLine;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || !argument.starts_with('-') || argument == "-")
            return badUsage(QStringLiteral("unexpected argument %1").arg(quoted(argument)));
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            commandLine.request = CommandLine::Request::Help;
            return commandLine;
        } else if (argument == "--version") {
            commandLine.request = CommandLine::Request::Version;
            return commandLine;
        } else if (const QtOption *option = findQtOption(argument)) {
            if (option->takes == Takes::Nothing)
                continue;
            if (++i == argc)
                return badUsage(QStringLiteral("option %1 needs a value").arg(quoted(argument)));
            // Qt takes the next argument as the value, whatever it looks like.
            if (auto *value = displayOption(commandLine.displayOptions, option->name))
                *value = QString::fromLocal8Bit(argv[i]);
        } else if (!isQtOptionWithEquals(argument)) {
            return badUsage(QStringLiteral("unknown option %1").arg(quoted(argument)));
        }
    }
    return commandLine;
}

QString helpText()
{
    QString text = QStringLiteral(
        "Usage: porumika [OPTION]...\n"
        "Picks numbers for three number lottery games and reveals them with a short animation,\n"
        "in a window with a Japanese interface.\n"
        "\n"
        "Options:\n"
        "  -h, --help                 show this help and exit\n"
        "      --version              show the version and exit\n"
        "  -platform NAME, --platform NAME\n"
        "                             show the window on Qt's platform NAME (xcb, wayland,\n"
        "                             offscreen, ...)\n"
        "  -display DISPLAY           show the window on the X display DISPLAY\n"
        "The program takes Qt's other options as well (see the manual page).\n"
        "\n"
        "Keys:\n");
    for (const Key &key : keys)
        text += QStringLiteral("  %1%2\n")
                    .arg(QLatin1String(key.keys.data(), qsizetype(key.keys.size())), -27)
                    .arg(QLatin1String(key.does.data(), qsizetype(key.does.size())));
    text += QStringLiteral(
        "\n"
        "Exit status: 0 once the window has been closed, 1 when there is no display to show it\n"
        "on, 2 for a bad option or argument.\n");
    return text;
}

QString versionText()
{
    return QStringLiteral("porumika " PORUMIKA_VERSION "\n");
}

QString badUsageLine(const QString &badUsage)
{
    return QStringLiteral("porumika: %1; try 'porumika --help'\n").arg(badUsage);
}

} // namespace startup
