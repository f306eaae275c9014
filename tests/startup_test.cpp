// Starting the program where no window can be shown ends with one line saying what is missing
// and exit code 1, never Qt's abort; where a platform can show it, the program starts. --help,
// --version and a bad command line are answered before any display is looked for.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr char problemPrefix[] = "porumika: cannot show the window: ";

// Qt's debug line once the window's first frame is painted, on any platform.
constexpr char paintingRules[] = "qt.widgets.painting=true";
constexpr char firstFrameLine[] = "Painting and flushing dirty top level";

using Variables = QList<QPair<QString, QString>>;

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersTheCommandLine_data();
    void answersTheCommandLine();
    void refusesWithOneLine_data();
    void refusesWithOneLine();
    void starts_data();
    void starts();

private:
    // The program with nothing of the desktop session in its environment but the given
    // variables; "{runtime}" in a value stands for a private XDG_RUNTIME_DIR.
    void startProgram(QProcess &program, const Variables &variables, const QStringList &arguments);
    QString withRuntimeFolder(QString text) const
    {
        return text.replace(QLatin1String("{runtime}"), runtimeFolder_.path());
    }

    QTemporaryDir runtimeFolder_;
    QProcess xServer_;
    QString xDisplay_;
};

void StartupTest::initTestCase()
{
    QVERIFY(runtimeFolder_.isValid());
    // Xvfb names its display on standard output once it accepts connections. It runs without
    // -noreset, as a bare X server does.
    xServer_.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (xServer_.waitForStarted() && xServer_.waitForReadyRead(20000))
        xDisplay_ = u':' + QString::fromLatin1(xServer_.readAllStandardOutput()).trimmed();
}

void StartupTest::cleanupTestCase()
{
    xServer_.terminate();
    xServer_.waitForFinished();
}

void StartupTest::startProgram(QProcess &program, const Variables &variables,
                               const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                             "QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder_.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(paintingRules));
    // Qt's messages on standard error, not in the journal.
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    for (const auto &[name, value] : variables)
        environment.insert(name, withRuntimeFolder(value));
    program.setProcessEnvironment(environment);
    // The program under test, as CTest names it (a path in the source would tie the test's object
    // to one build folder, and keep the compiler cache from sharing it with another clone).
    const QString programFile = qEnvironmentVariable("PORUMIKA_PROGRAM");
    QVERIFY2(!programFile.isEmpty(), "PORUMIKA_PROGRAM names no program: run the test with ctest");
    program.start(programFile, arguments);
    QVERIFY(program.waitForStarted());
}

void StartupTest::answersTheCommandLine_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // the start of the standard output
    QTest::addColumn<QString>("errors"); // the whole standard error

    using V = Variables;
    const QString help = QStringLiteral("Usage: porumika [OPTION]...\n");
    const QString version = QStringLiteral("porumika " PORUMIKA_VERSION "\n");
    const auto bad = [](const char *what) {
        return QStringLiteral("porumika: %1; try 'porumika --help'\n").arg(QLatin1String(what));
    };
    QTest::newRow("--help") << V {} << QStringList {"--help"} << 0 << help << "";
    QTest::newRow("-h") << V {} << QStringList {"-h"} << 0 << help << "";
    QTest::newRow("--help with an X display that does not answer")
        << V {{"DISPLAY", ":999"}} << QStringList {"--help"} << 0 << help << "";
    QTest::newRow("--help after Qt's options")
        << V {} << QStringList {"-platform", "offscreen", "-reverse", "-style=fusion", "--help"}
        << 0 << help << "";
    QTest::newRow("--version") << V {} << QStringList {"--version"} << 0 << version << "";
    QTest::newRow("--version with an unknown platform asked for")
        << V {{"QT_QPA_PLATFORM", "nonesuch"}} << QStringList {"--version"} << 0 << version << "";
    QTest::newRow("unknown option")
        << V {} << QStringList {"--frobnicate"} << 2 << "" << bad("unknown option '--frobnicate'");
    QTest::newRow("unknown option after -platform offscreen")
        << V {} << QStringList {"-platform", "offscreen", "-x"} << 2 << ""
        << bad("unknown option '-x'");
    QTest::newRow("unknown option before --help")
        << V {} << QStringList {"--frobnicate", "--help"} << 2 << ""
        << bad("unknown option '--frobnicate'");
    // Qt takes a value only as the next argument.
    QTest::newRow("--platform=NAME") << V {} << QStringList {"--platform=offscreen"} << 2 << ""
                                     << bad("unknown option '--platform=offscreen'");
    QTest::newRow("-platform without its value")
        << V {} << QStringList {"-platform"} << 2 << "" << bad("option '-platform' needs a value");
    QTest::newRow("an argument that is no option") << V {} << QStringList {"numbers.txt"} << 2 << ""
                                                   << bad("unexpected argument 'numbers.txt'");
    QTest::newRow("an argument after --")
        << V {} << QStringList {"--", "--help"} << 2 << "" << bad("unexpected argument '--help'");
    // The window starts in one state: two options that ask for one are a mistake, the same
    // state asked for twice too.
    QTest::newRow("--maximized and --minimized")
        << V {} << QStringList {"--maximized", "--minimized"} << 2 << ""
        << bad("the window's state is asked for twice ('--maximized', then '--minimized')");
    QTest::newRow("-iconic and --maximized, Qt's options between them")
        << V {} << QStringList {"-iconic", "-platform", "offscreen", "--maximized"} << 2 << ""
        << bad("the window's state is asked for twice ('-iconic', then '--maximized')");
    QTest::newRow("--minimized and -iconic, one state twice")
        << V {} << QStringList {"--minimized", "-iconic"} << 2 << ""
        << bad("the window's state is asked for twice ('--minimized', then '-iconic')");
    QTest::newRow("--help after a window state")
        << V {} << QStringList {"--maximized", "--help"} << 0 << help << "";
    QTest::newRow("--version before two window states")
        << V {} << QStringList {"--version", "--maximized", "--minimized"} << 0 << version << "";
    QTest::newRow("a window state with a value") << V {} << QStringList {"--maximized=yes"} << 2
                                                 << "" << bad("unknown option '--maximized=yes'");
    // Qt takes the value of these only after "=", and of -style either way.
    QTest::newRow("-qmljsdebugger without its value")
        << V {} << QStringList {"-qmljsdebugger", "port:1"} << 2 << ""
        << bad("unknown option '-qmljsdebugger'");
    QTest::newRow("values after = with two dashes, then --help")
        << V {} << QStringList {"--qmljsdebugger=port:1", "--style=fusion", "--help"} << 0 << help
        << "";
}

void StartupTest::answersTheCommandLine()
{
    QFETCH(Variables, variables);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QProcess program;
    startProgram(program, variables, arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), errors);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    if (output.isEmpty())
        QVERIFY2(printed.isEmpty(), qPrintable(printed));
    else
        QVERIFY2(printed.startsWith(output), qPrintable(printed));
    QCOMPARE(program.exitCode(), exitCode);
}

void StartupTest::refusesWithOneLine_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says"); // part of the line

    using V = Variables;
    const QString xcb = QStringLiteral("xcb");
    QTest::newRow("no display set")
        << V {} << QStringList {} << "no X display (DISPLAY is not set)";
    QTest::newRow("X display unreachable")
        << V {{"DISPLAY", ":999"}} << QStringList {} << "cannot open the X display :999";
    QTest::newRow("xcb asked for, no display")
        << V {{"QT_QPA_PLATFORM", "xcb"}} << QStringList {} << "DISPLAY is not set";
    QTest::newRow("-platform xcb, X display unreachable")
        << V {{"DISPLAY", ":999"}} << QStringList {"-platform", xcb} << "X display :999";
    QTest::newRow("--platform xcb over an offscreen QT_QPA_PLATFORM")
        << V {{"QT_QPA_PLATFORM", "offscreen"}} << QStringList {"--platform", xcb}
        << "DISPLAY is not set";
    QTest::newRow("WAYLAND_DISPLAY without a compositor")
        << V {{"WAYLAND_DISPLAY", "wayland-none"}} << QStringList {}
        << "no Wayland compositor at {runtime}/wayland-none; no X display (DISPLAY is not set)";
    QTest::newRow("Wayland session announced, no compositor")
        << V {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":999"}} << QStringList {}
        << "no Wayland compositor at {runtime}/wayland-0; cannot open the X display :999";
    QTest::newRow("wayland asked for, socket path without a compositor")
        << V {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/nonexistent/wayland-1"}}
        << QStringList {} << "no Wayland compositor at /nonexistent/wayland-1";
    QTest::newRow("unknown platform in QT_QPA_PLATFORM")
        << V {{"QT_QPA_PLATFORM", "nonesuch"}} << QStringList {} << "no platform \"nonesuch\"";
    QTest::newRow("unknown platform in --platform")
        << V {} << QStringList {"--platform", "nonesuch"} << "no platform \"nonesuch\"";
    QTest::newRow("a platform that fails as it starts: eglfs without a screen")
        << V {{"QT_QPA_PLATFORM", "eglfs"}} << QStringList {} << "";
    // A window state asked for is no reason to start without a display.
    QTest::newRow("--minimized, no display set")
        << V {} << QStringList {"--minimized"} << "no X display (DISPLAY is not set)";
    // The value of -platform is the next argument, whatever it looks like, as Qt takes it.
    QTest::newRow("-platform --version")
        << V {} << QStringList {"-platform", "--version"} << "no platform \"--version\"";
}

void StartupTest::refusesWithOneLine()
{
    QFETCH(Variables, variables);
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);

    QProcess program;
    startProgram(program, variables, arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // not an abort
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines
        = QString::fromUtf8(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.front().startsWith(QLatin1String(problemPrefix)), qPrintable(lines.front()));
    QVERIFY2(lines.front().contains(withRuntimeFolder(says)), qPrintable(lines.front()));
}

void StartupTest::starts_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QStringList>("arguments");

    using V = Variables;
    const QString offscreen = QStringLiteral("offscreen");
    QTest::newRow("--platform offscreen") << V {} << QStringList {"--platform", offscreen};
    QTest::newRow("-platform offscreen") << V {} << QStringList {"-platform", offscreen};
    QTest::newRow("QT_QPA_PLATFORM=offscreen")
        << V {{"QT_QPA_PLATFORM", offscreen}} << QStringList {};
    QTest::newRow("Qt's other options beside --platform offscreen")
        << V {} << QStringList {"-style",   "fusion", "-reverse", "--qwindowtitle", "x",
                                "-session", "s",      "-nograb",  "--platform",     offscreen};
    QTest::newRow("--maximized") << V {} << QStringList {"--maximized", "-platform", offscreen};
    QTest::newRow("-iconic") << V {} << QStringList {"-platform", offscreen, "-iconic"};
    // The program as the only client of an X server that resets when its last client leaves:
    // the display check must not leave it without one before Qt connects (a race, so a broken
    // check fails here only now and then).
    QTest::newRow("DISPLAY reachable, the X server's only client")
        << V {{"DISPLAY", "{xdisplay}"}} << QStringList {};
    // Qt tries Wayland first, fails, and goes on to the X display.
    QTest::newRow("WAYLAND_DISPLAY without a compositor, X display reachable")
        << V {{"WAYLAND_DISPLAY", "wayland-none"}, {"DISPLAY", "{xdisplay}"}} << QStringList {};
}

void StartupTest::starts()
{
    QFETCH(Variables, variables);
    QFETCH(QStringList, arguments);
    for (auto &variable : variables) {
        if (variable.second == u"{xdisplay}") {
            if (xDisplay_.isEmpty())
                QSKIP("Xvfb could not be started");
            variable.second = xDisplay_;
        }
    }

    QProcess program;
    startProgram(program, variables, arguments);
    QString errors;
    QTRY_VERIFY_WITH_TIMEOUT(
        (errors += QString::fromUtf8(program.readAllStandardError())).contains(firstFrameLine)
            || program.state() == QProcess::NotRunning,
        20000);
    QVERIFY2(!errors.contains(QLatin1String(problemPrefix)), qPrintable(errors));
    QCOMPARE(program.state(), QProcess::Running);
    // The window is up; the program has nothing to save, so a plain termination ends it.
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"
