// The timeline watcher sees the whole window: it traces every kind of change in the agreed form,
// holds each timer's handler to the effect its page states for that timer's ticks, and refuses a
// window with a timer whose page states none instead of leaving the timer unwatched.

#include "tests/support/test_window.h"
#include "tests/timelines/player.h"
#include "tests/timelines/watcher.h"

#include <QTest>
#include <functional>
#include <stdexcept>

Q_DECLARE_METATYPE(std::function<void(TForm1 &)>)

using Tamper = std::function<void(TForm1 &)>;

class TimelinesTest : public QObject {
    Q_OBJECT

private slots:
    // One line per event, then one per changed value in the order of the window's controls, its
    // timers and its other values, each value in the scenario files' written form.
    void tracesInTheAgreedForm()
    {
        const timelines::Outcome outcome
            = timelines::play(scenario::parse("clock frozen 12:34:56.789\n"
                                              "at 0 activate\n"
                                              "at 0 click Panel4\n"
                                              "at 160 refuse-timers on\n"
                                              "at 160 click Panel7\n"
                                              "at 160 refuse-timers off\n"
                                              "at 170 click TabSheet3\n"
                                              "at 180 click Panel9\n"
                                              "at 190 key Tab\n"
                                              "end 200\n"));
        QCOMPARE(outcome.violations, std::vector<std::string>());
        QCOMPARE(QString::fromStdString(outcome.trace),
                 QStringLiteral("0 activate\n"
                                "  Image1.Left 380\n"
                                "  Image1.Top 70\n"
                                "  Image2.Left 380\n"
                                "  Image2.Top 70\n"
                                "0 click Panel4\n"
                                "  Panel4.Enabled false\n"
                                "  Timer1.Enabled true\n"
                                "  Timer4.Enabled false\n"
                                "  Timer5.Enabled false\n"
                                "100 Timer7\n"
                                "  Image2.Left 360\n"
                                "150 Timer1\n"
                                "  Image1.Left 176\n"
                                "  StaticText1.Caption \"4\"\n"
                                "  DrawCounter 1\n"
                                "  Seed 2099557098\n"
                                "160 refuse-timers on\n"
                                "160 click Panel7\n"
                                "  DrawCounter 0\n"
                                "  ErrorBox.Count 1\n"
                                "  ErrorBox.Text \"ﾀｲﾏｰを取得できません.\"\n"
                                "160 refuse-timers off\n"
                                "170 click TabSheet3\n"
                                "  TabSheet1.Visible false\n"
                                "  TabSheet3.Visible true\n"
                                "  PageControl1.ActivePage TabSheet3\n"
                                "180 click Panel9\n"
                                "  Image8.Visible false\n"
                                "  StaticText36.Color clLime\n"
                                "  StaticText37.Color clLime\n"
                                "  StaticText38.Color clLime\n"
                                "  StaticText39.Color clLime\n"
                                "  Panel9.Enabled false\n"
                                "  Timer9.Enabled true\n"
                                "  Timer10.Enabled true\n"
                                "190 key Tab\n"
                                "  Form1.Focus BitBtn1\n"
                                "200 Timer7\n"
                                "  Image2.Left 340\n"
                                "200 end\n"));
    }

    // A handler that does one thing more than its timer's stated effect allows is caught at its
    // first tick; the same thing done by a timer whose effect allows it is not.
    void holdsEachTimerToItsRule_data()
    {
        QTest::addColumn<QString>("timer");
        QTest::addColumn<Tamper>("tamper");
        QTest::addColumn<QString>("violation");
        const Tamper count = [](TForm1 &form) { ++form.DrawCounter; };
        const Tamper bobImage1 = [](TForm1 &form) { form.Image1->SetTop(form.Image1->Top() + 5); };
        QTest::newRow("Timer4 counts")
            << "Timer4" << count << "1000 Timer4: DrawCounter went from 0 to 1";
        QTest::newRow("Timer7 moves the other page's marker")
            << "Timer7" << bobImage1 << "100 Timer7: Image1 moved";
        QTest::newRow("Timer4 moves its own page's marker") << "Timer4" << bobImage1 << "";
        QTest::newRow("Timer5 writes two digits into a ruler box")
            << "Timer5" << Tamper([](TForm1 &form) { form.StaticText13->SetCaption("10"); })
            << "1000 Timer5: StaticText13 shows \"10\"";
        QTest::newRow("Timer7 leaves a result box with a letter")
            << "Timer7" << Tamper([](TForm1 &form) { form.StaticText39->SetCaption("x"); })
            << "100 Timer7: StaticText39 shows \"x\"";
    }
    void holdsEachTimerToItsRule()
    {
        QFETCH(QString, timer);
        QFETCH(Tamper, tamper);
        QFETCH(QString, violation);
        support::TestWindow window;
        TForm1 &form = window.form;
        timelines::Watcher watcher(form, window.timers, window.errorBox);
        window.timers.observeTicks({[&](const std::string &name) { watcher.beforeTick(name); },
                                    [&](const std::string &name) { watcher.afterTick(name); }});
        toolkit::TTimer &tampered = *form.timerNamed(timer.toStdString());
        tampered.OnTimer = [&form, tamper, handler = tampered.OnTimer] {
            handler();
            tamper(form);
        };
        window.timers.advanceTo(tampered.Interval());
        std::vector<std::string> expected;
        if (!violation.isEmpty())
            expected.push_back(violation.toStdString());
        QCOMPARE(watcher.violations(), expected);
    }

    // A timer whose page states no effect for its ticks would tick unwatched: the watcher names it
    // and stops. The timer added is the one a new page would create next.
    void refusesATimerItHasNoRuleFor()
    {
        support::TestWindow window;
        const std::string next = "Timer" + std::to_string(window.form.timers().size() + 1);
        window.form.addTimer(next, 500);
        try {
            timelines::Watcher watcher(window.form, window.timers, window.errorBox);
            QFAIL("the watcher took a window with a timer it cannot watch");
        } catch (const std::runtime_error &error) {
            QVERIFY2(QString(error.what()).contains(QString::fromStdString(next)), error.what());
        }
    }
};

QTEST_MAIN(TimelinesTest)
#include "timelines_test.moc"
