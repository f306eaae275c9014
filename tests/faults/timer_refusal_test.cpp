// The system timers where the system refuses one. Runs with the refusal library preloaded, told to
// refuse the 2nd timer descriptor asked for (REFUSE_TIMERFD_CREATE=2) and the 3rd schedule set
// on one (REFUSE_TIMERFD_SETTIME=3). Every refusal must fail the timer with the user's message,
// leave it disabled and keep no descriptor open; asking again must give a timer that ticks.

#include "toolkit/failure.h"
#include "toolkit/qt_timer_service.h"
#include "toolkit/timer.h"

#include <QTest>
#include <filesystem>

using toolkit::EFailure;
using toolkit::QtTimerService;
using toolkit::TTimer;

namespace {

int openTimerDescriptors()
{
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone; // the iterator's own descriptor is closed by the time it is read
        if (std::filesystem::read_symlink(entry.path(), gone) == "anon_inode:[timerfd]")
            ++count;
    }
    return count;
}

// Enables the timer; returns the failure's message, or nothing when the timer started.
QString enable(TTimer &timer)
{
    try {
        timer.SetEnabled(true);
    } catch (const EFailure &failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

} // namespace

class TimerRefusalTest : public QObject {
    Q_OBJECT

private slots:
    void refusedTimersTakeNothingAndCanBeAskedForAgain()
    {
        const QString refusal = QStringLiteral("ﾀｲﾏｰを取得できません");
        QtTimerService service;
        TTimer first("First", 10, 1, service), second("Second", 10, 2, service),
            third("Third", 10, 3, service);
        int secondTicks = 0;
        first.OnTimer = [] {};
        second.OnTimer = [&secondTicks] { ++secondTicks; };
        third.OnTimer = [] {};
        const int before = openTimerDescriptors();

        QCOMPARE(enable(first), QString());
        // Refused when asking for its descriptor.
        QCOMPARE(enable(second), refusal);
        QVERIFY(!second.Enabled());
        QCOMPARE(openTimerDescriptors(), before + 1);
        QCOMPARE(enable(third), QString());
        // Refused its schedule: the descriptor it had been given must be closed.
        QCOMPARE(enable(second), refusal);
        QVERIFY(!second.Enabled());
        QCOMPARE(openTimerDescriptors(), before + 2);

        QCOMPARE(enable(second), QString());
        QVERIFY(second.Enabled());
        QCOMPARE(openTimerDescriptors(), before + 3);
        QTRY_VERIFY(secondTicks > 0);

        second.SetEnabled(false);
        QCOMPARE(openTimerDescriptors(), before + 2);
    }
};

QTEST_GUILESS_MAIN(TimerRefusalTest)
#include "timer_refusal_test.moc"
