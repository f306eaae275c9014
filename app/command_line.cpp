#include "command_line.h"

#include "options.h"
#include "pages/window_keys.h"
#include "toolkit/text.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace startup {

namespace {

using toolkit::toQString;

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

// The option spelt `spelling`, if there is one: Qt's are taken with one dash or two.
const Option *findOption(std::string_view spelling)
{
    const auto spelt = [&](const Option &option) {
        return std::ranges::any_of(option.names, [&](std::string_view name) {
            return !name.empty()
                && (spelling == name
                    || (option.qts && spelling.starts_with("--") && spelling.substr(1) == name));
        });
    };
    const auto found = std::ranges::find_if(options, spelt);
    return found == options.end() ? nullptr : &*found;
}

// Whether an argument that gives a value after "=", or does not, may spell `option`.
bool writtenAsTaken(const Option &option, bool valueAfterEquals)
{
    switch (option.takes) {
    case Takes::Nothing:
    case Takes::NextArgument:
        return !valueAfterEquals;
    case Takes::AfterEquals:
        return valueAfterEquals;
    case Takes::Either:
        break;
    }
    return true;
}

// The help's layout: lines of at most `helpWidth` columns; an item's tag (an option, a key) in
// the first columns, what it does from `itemColumn` on, below the tag when the tag is wider.
constexpr int helpWidth = 79;
constexpr int itemColumn = 29;

// The columns a terminal gives `text`: two for a wide character (East Asian, such as Japanese
// kana and kanji), one for any other.
int columns(const QString &text)
{
    int count = 0;
    for (const char32_t c : text.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF)
            || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF)
            || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
            || (c >= 0xFFE0 && c <= 0xFFE6);
        count += wide ? 2 : 1;
    }
    return count;
}

// `words`, one space apart, broken into lines between them; the first line starts with `start`,
// each after it `indent` columns in.
QString wrapped(const QString &start, const QStringList &words, int indent)
{
    QString text;
    QString line = start;
    bool lineHasWords = false;
    for (const QString &word : words) {
        if (lineHasWords && columns(line) + 1 + columns(word) > helpWidth) {
            text += line + u'\n';
            line = QString(indent, u' ');
            lineHasWords = false;
        }
        line += (lineHasWords ? QStringLiteral(" ") : QString()) + word;
        lineHasWords = true;
    }
    return text + line + u'\n';
}

QStringList wordsOf(std::string_view text)
{
    return toQString(text).split(u' ', Qt::SkipEmptyParts);
}

QString item(const QString &tag, std::string_view does, int column = itemColumn)
{
    QString start = QStringLiteral("  ") + tag;
    QString text;
    if (columns(start) + 2 > column) {
        text = start + u'\n';
        start.clear();
    }
    return text + wrapped(start.leftJustified(column), wordsOf(does), column);
}

QString paragraph(const QStringList &words)
{
    return wrapped({}, words, 0);
}

// The items as the words of a list, "a, b and c" followed by `end`, each item kept whole on its
// line.
QStringList listed(QStringList items, const QString &end = {})
{
    for (qsizetype i = 0; i + 2 < items.size(); ++i)
        items[i] += u',';
    if (items.size() >= 2)
        items.insert(items.size() - 1, QStringLiteral("and"));
    if (!items.isEmpty())
        items.last() += end;
    return items;
}

// An option as its usage is written: "-h, --help", "-platform NAME", "-qmljsdebugger=VALUE".
QString usage(const Option &option)
{
    QStringList names;
    for (std::string_view name : option.names) {
        if (!name.empty())
            names << toQString(name);
    }
    QString text = names.join(QStringLiteral(", "));
    if (option.takes == Takes::AfterEquals)
        text += u'=' + toQString(option.value);
    else if (option.takes != Takes::Nothing)
        text += u' ' + toQString(option.value);
    return text;
}

// The exit codes, as --help lists them.
struct ExitCode {
    std::string_view code;
    std::string_view means;
};
constexpr auto exitCodes = std::to_array<ExitCode>({
    {"0", "the window has been closed, or --help or --version has printed what it asks for"},
    {"1",
     "there is no display to show the window on; one line on standard error says what is "
     "missing"},
    {"2",
     "a bad option or argument, or two window states asked for; one line on standard error "
     "names it"},
});

} // namespace

CommandLine readCommandLine(int argc, char *argv[])
{
    CommandLine commandLine;
    bool optionsEnded = false;
    std::string_view stateAskedBy; // the option that asked for a window state, if one did
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || !argument.starts_with('-') || argument == "-")
            return badUsage(QStringLiteral("unexpected argument %1").arg(quoted(argument)));
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const bool valueAfterEquals = equals != std::string_view::npos;
        const Option *option = findOption(argument.substr(0, equals));
        if (!option || !writtenAsTaken(*option, valueAfterEquals))
            return badUsage(QStringLiteral("unknown option %1").arg(quoted(argument)));
        std::optional<QString> value;
        if (valueAfterEquals) {
            const std::string_view written = argument.substr(equals + 1);
            value = QString::fromLocal8Bit(written.data(), qsizetype(written.size()));
        } else if (option->takes != Takes::Nothing) {
            // Qt takes the next argument as the value, whatever it looks like.
            if (++i == argc)
                return badUsage(QStringLiteral("option %1 needs a value").arg(quoted(argument)));
            value = QString::fromLocal8Bit(argv[i]);
        }
        if (option->request != CommandLine::Request::ShowWindow) {
            commandLine.request = option->request;
            return commandLine;
        }
        if (option->windowState) {
            if (!stateAskedBy.empty())
                return badUsage(
                    QStringLiteral("the window's state is asked for twice (%1, then %2)")
                        .arg(quoted(stateAskedBy), quoted(argument)));
            stateAskedBy = argument;
            commandLine.windowState = *option->windowState;
        }
        if (option->keptIn)
            commandLine.displayOptions.*option->keptIn = value;
    }
    return commandLine;
}

QString helpText()
{
    QString text = QStringLiteral("Usage: porumika [OPTION]...\n")
        + paragraph(wordsOf("Picks numbers for three number lottery games and reveals them with a "
                            "short animation, in a window with a Japanese interface."))
        + QStringLiteral("\nOptions:\n");
    QStringList windowStates, othersOfQt;
    for (const Option &option : options) {
        // A long option without a short one stands where the others' long ones do, as in GNU
        // programs' help: "  -h, --help", "      --version".
        const QString indent(option.names[0].starts_with("--") ? 4 : 0, u' ');
        if (!option.help.empty())
            text += item(indent + usage(option), option.help);
        else if (option.qts)
            othersOfQt << usage(option);
        for (std::string_view name : option.names) {
            if (option.windowState && !name.empty())
                windowStates << toQString(name);
        }
    }
    text += paragraph(wordsOf("Only one of") + listed(windowStates) + wordsOf("may be given."))
        + paragraph(wordsOf("Qt's options are taken with one dash or two: those above, and")
                    + listed(othersOfQt, QStringLiteral(".")))
        + QStringLiteral("\nKeys:\n");
    for (const pages::WindowKey &key : pages::windowKeys)
        text += item(toQString(key.keys), key.does);
    text += QStringLiteral("\nExit status:\n");
    for (const ExitCode &exitCode : exitCodes)
        text += item(toQString(exitCode.code), exitCode.means, 6);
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
