/*
 * Checks, before QApplication exists, whether any platform Qt would try can show the window, and
 * turns a failure into one line of text. platformsToTry gives the candidates in Qt's order and
 * installedPlatforms reads which plugins exist. findProblem takes each candidate in turn: a
 * missing plugin is a problem, xcb is probed with a real X connection and Wayland with a connect
 * on the compositor's socket. PlatformCheck must be built before QApplication and destroyed after
 * it. While it lives, its message handler turns a fatal Qt message into a single line and exit
 * code 1.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace startup {

namespace {

// The platforms Qt 6.4 tries, in its order and without their ":options": those of the -platform
// option, else those of QT_QPA_PLATFORM, else Wayland when a Wayland session is announced and
// then X11.
QStringList platformsToTry(const DisplayOptions &options)
{
    // An empty -platform value, or an unset QT_QPA_PLATFORM, falls through to the session guess
    // below.
    QString names = options.platform.value_or(qEnvironmentVariable("QT_QPA_PLATFORM"));
    if (names.isEmpty()) {
        const bool waylandSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
            || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
        names = waylandSession ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    }
    QStringList platforms;
    // Each entry loses its options and is lowercased: "Wayland:opt;;xcb" gives ["wayland", "xcb"].
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts))
        platforms << name.section(u':', 0, 0).toLower();
    return platforms;
}

// The platforms of the installed Qt platform plugins, read from their metadata without loading
// them, from the folders Qt looks in.
QStringList installedPlatforms(const DisplayOptions &options)
{
    QStringList folders = QCoreApplication::libraryPaths();
    for (QString &folder : folders)
        folder += QStringLiteral("/platforms");
    // These two folders are taken as given, without "/platforms"; an unset one is empty and
    // skipped below.
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
            << options.platformPluginPath.value_or(QString());
    QStringList platforms;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            if (!metaData.value(u"IID").toString().startsWith(
                    u"org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface"))
                continue;
            // Keys are lowercased so they match the lowercased names from platformsToTry.
            for (const QJsonValue key : metaData.value(u"MetaData")[u"Keys"].toArray())
                platforms << key.toString().toLower();
        }
    }
    // The same plugin can sit in several folders; sorting orders the "it has" list of findProblem.
    platforms.removeDuplicates();
    platforms.sort();
    return platforms;
}

bool acceptsConnections(const QString &socketPath)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // At least one byte of sun_path must stay zero, because the zeroed address is what terminates
    // the copied path.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0)
        return false;
    // Success means something listens on the socket; the probe socket is closed at once either
    // way.
    const bool connected
        = connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

// The compositor's socket is found as the Wayland client library finds it.
std::optional<QString> waylandProblem()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt; // a connection the compositor handed over when it started us
    // A relative name is resolved against XDG_RUNTIME_DIR: an unset WAYLAND_DISPLAY with
    // XDG_RUNTIME_DIR /tmp/r gives /tmp/r/wayland-0.
    QString socketPath = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (!QDir::isAbsolutePath(socketPath)) {
        const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtimeFolder.isEmpty())
            return QStringLiteral("no Wayland compositor at %1 (XDG_RUNTIME_DIR is not set)")
                .arg(socketPath);
        socketPath = runtimeFolder + u'/' + socketPath;
    }
    if (acceptsConnections(socketPath))
        return std::nullopt;
    return QStringLiteral("no Wayland compositor at %1").arg(socketPath);
}

// Qt's previous handler, saved by the constructor; exitOnFatalMessage passes every non-fatal
// message on to it.
QtMessageHandler qtMessageHandler = nullptr;

void exitOnFatalMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtMessageHandler(type, context, message);
        return;
    }
    // Only the message's first line is printed; _Exit ends the process at once, so Qt's abort
    // never runs.
    std::fprintf(stderr, "%s%s\n", problemPrefix, qUtf8Printable(message.section(u'\n', 0, 0)));
    std::_Exit(1);
}

} // namespace

PlatformCheck::PlatformCheck(const DisplayOptions &options)
{
    // The problem is found before the handler is installed.
    problem_ = findProblem(options);
    qtMessageHandler = qInstallMessageHandler(exitOnFatalMessage);
}

PlatformCheck::~PlatformCheck()
{
    // Runs after QApplication has opened its own X connection, so the X server never loses its
    // last client.
    qInstallMessageHandler(qtMessageHandler);
    if (xConnection_)
        xcb_disconnect(xConnection_);
}

std::optional<QString> PlatformCheck::findProblem(const DisplayOptions &options)
{
    const QStringList installed = installedPlatforms(options);
    QStringList problems;
    // The first candidate without a problem ends the search. Otherwise every reason is joined: "no
    // Wayland compositor at …; no X display (DISPLAY is not set)".
    for (const QString &platform : platformsToTry(options)) {
        // Any name beginning "wayland", such as "wayland-egl", gets the Wayland checks.
        const bool wayland = platform.startsWith(u"wayland");
        std::optional<QString> problem;
        if (!installed.contains(platform) && wayland)
            problem
                = QStringLiteral("Qt's Wayland platform (package qt6-wayland) is not installed");
        else if (!installed.contains(platform))
            problem = QStringLiteral("Qt has no platform \"%1\" (it has %2)")
                          .arg(platform, installed.join(QStringLiteral(", ")));
        else if (platform == u"xcb")
            problem = xDisplayProblem(options);
        else if (wayland)
            problem = waylandProblem();
        // An installed platform that is neither xcb nor Wayland (offscreen, for one) has no probe
        // and counts as usable.
        if (!problem)
            return std::nullopt;
        problems << *problem;
    }
    return problems.join(QStringLiteral("; "));
}

std::optional<QString> PlatformCheck::xDisplayProblem(const DisplayOptions &options)
{
    // -display overrides DISPLAY.
    const QString display = options.display.value_or(qEnvironmentVariable("DISPLAY"));
    if (display.isEmpty())
        return QStringLiteral("no X display (DISPLAY is not set)");
    // xcb_connect returns a connection object even when it fails, so a failed one is still
    // disconnected below.
    xConnection_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(xConnection_) == 0)
        return std::nullopt;
    xcb_disconnect(xConnection_);
    xConnection_ = nullptr;
    return QStringLiteral("cannot open the X display %1").arg(display);
}

} // namespace startup
