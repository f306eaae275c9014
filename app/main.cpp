#include "app/startup.h"
#include "app/tform1.h"
#include "toolkit/dispatch.h"
#include "toolkit/qt_timer_service.h"

#include <QApplication>
#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    if (const auto problem = startup::displayProblem(argc, argv)) {
        std::fprintf(stderr, "%s%s\n", startup::problemPrefix, qUtf8Printable(*problem));
        return 1;
    }
    // The desktop entry, the icons and the Wayland app id all carry this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PORUMIKA_APP_ID));
    std::optional<startup::PlatformFailureAsExit> whilePlatformStarts(std::in_place);
    QApplication application(argc, argv);
    whilePlatformStarts.reset();
    toolkit::QtTimerService timers;
    draw::SystemClock clock;
    toolkit::MessageErrorBox errorBox(toolkit::taskbarTitle(QApplication::applicationFilePath()));

    TForm1 Form1(timers, errorBox, clock);
    // Closing the window by any means ends the program at once, also in the middle of a draw.
    QObject::connect(&Form1, &toolkit::TForm::closed, &application, [&timers] {
        timers.stopAll();
        QApplication::quit();
    });
    Form1.Show();
    QApplication::exec();
    return 0;
}
