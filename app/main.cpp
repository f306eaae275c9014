#include "app/startup.h"
#include "pages/tform1.h"
#include "toolkit/error_box.h"
#include "toolkit/qt_timer_service.h"

#include <QApplication>
#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    const startup::CommandLine commandLine = startup::readCommandLine(argc, argv);
    switch (commandLine.request) {
    case startup::CommandLine::Request::Help:
        std::fputs(qUtf8Printable(startup::helpText()), stdout);
        return 0;
    case startup::CommandLine::Request::Version:
        std::fputs(qUtf8Printable(startup::versionText()), stdout);
        return 0;
    case startup::CommandLine::Request::BadUsage:
        std::fputs(qUtf8Printable(startup::badUsageLine(commandLine.badUsage)), stderr);
        return 2;
    case startup::CommandLine::Request::ShowWindow:
        break;
    }

    std::optional<startup::PlatformCheck> platform(std::in_place, commandLine.displayOptions);
    if (const auto &problem = platform->problem()) {
        std::fprintf(stderr, "%s%s\n", startup::problemPrefix, qUtf8Printable(*problem));
        return 1;
    }
    // The desktop entry, the icons and the Wayland app id all carry this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PORUMIKA_APP_ID));
    QApplication application(argc, argv);
    platform.reset(); // Qt's platform has started
    toolkit::QtTimerService timers;
    draw::SystemClock clock;
    toolkit::MessageErrorBox errorBox(toolkit::taskbarTitle(QApplication::applicationFilePath()));

    TForm1 Form1(timers, errorBox, clock);
    // Closing the window by any means ends the program at once, also in the middle of a draw.
    QObject::connect(&Form1, &toolkit::TForm::closed, &application, [&timers] {
        timers.stopAll();
        QApplication::quit();
    });
    Form1.Show(commandLine.windowState);
    QApplication::exec();
    return 0;
}
