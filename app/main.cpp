#include "pages/tform1.h"
#include "toolkit/error_box.h"
#include "toolkit/qt_timer_service.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a core dump; say so plainly instead.
bool haveDisplay(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform")
            return true;
    }
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!haveDisplay(argc, argv)) {
        std::fputs("porumika: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
                   "unset)\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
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
