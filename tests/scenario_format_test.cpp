// The scenario file format is read by other tools too: the runner must read it exactly and
// report in the agreed form.

#include "tests/scenario/runner.h"
#include "tests/support/properties.h"

#include <QTest>
#include <sstream>

// Runs parse, unquote, support::quoted and run on fixed texts and compares the exact output that
// run writes. Each run builds a whole window, which needs the QApplication that QTEST_MAIN
// creates.
class ScenarioFormatTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheFormat()
    {
        // The text mixes a whole-line comment, a blank line, a comment after the clock and a '#'
        // inside a quoted text; only the '#' inside the quotes is kept.
        const scenario::Scenario read
            = scenario::parse("# a comment\n"
                              "\n"
                              "clock frozen 23:59:59.999   # stands still\n"
                              "at 0 activate\n"
                              "at 10 expect Label5.Caption \"a # \\\"b\\\"\" # c\n"
                              "at 10 show Image1.Left Image1.Top\n"
                              "end 20\n");
        QVERIFY(read.problems.empty());
        QVERIFY(read.clockFrozen);
        QCOMPARE(read.clockAtZero, (draw::TimeOfDay {23, 59, 59, 999}));
        // Four steps result: activate, expect, show and end. The clock line is not a step.
        QCOMPARE(read.steps.size(), 4U);
        QCOMPARE(read.steps[1].line, 5);
        QCOMPARE(read.steps[1].action, std::string("expect"));
        // The text word keeps its quotes and backslashes exactly as written, and the trailing "#
        // c" is gone.
        QCOMPARE(read.steps[1].args,
                 (std::vector<std::string> {"Label5.Caption", "\"a # \\\"b\\\"\""}));
        QCOMPARE(scenario::unquote(read.steps[1].args[1]), std::string("a # \"b\""));
        QCOMPARE(read.steps[2].args.size(), 2U);
        QCOMPARE(read.steps[3].action, std::string("end"));
        QCOMPARE(read.steps[3].time, 20);

        // A line break and a tab inside a text are written \n and \t; any other character after
        // a backslash stands for itself.
        QCOMPARE(scenario::unquote("\"a\\tb\\nc\\\\n\\x\""), std::string("a\tb\nc\\nx"));
        // The reverse direction: tab, line break, backslash and quote each get a backslash escape.
        QCOMPARE(support::quoted("a\tb\nc\\n\""), std::string("\"a\\tb\\nc\\\\n\\\"\""));

        // Without frozen the clock runs.
        const scenario::Scenario running = scenario::parse("clock 01:02:03.004\n");
        QVERIFY(!running.clockFrozen);
        QCOMPARE(running.clockAtZero, (draw::TimeOfDay {1, 2, 3, 4}));
    }

    // Each unreadable line is one problem, with its line number; the others still count.
    void reportsUnreadableLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("time goes back") << "at 10 activate\nat 9 activate\n" << 2;
        QTest::newRow("no time") << "at activate\n" << 1;
        // The number parses, but negative times are refused.
        QTest::newRow("negative time") << "at -1 activate\n" << 1;
        // The time reads, but no action follows it.
        QTest::newRow("no action") << "at 5\n" << 1;
        QTest::newRow("unknown line") << "wait 5\n" << 1;
        // The clock line itself is valid but comes after a timed line.
        QTest::newRow("clock too late") << "at 0 activate\nclock 01:00:00.000\n" << 2;
        // An hour of 24 is out of range.
        QTest::newRow("clock out of range") << "clock 24:00:00.000\n" << 1;
        QTest::newRow("clock without milliseconds") << "clock 12:00:00\n" << 1;
        // Every line after end is a problem.
        QTest::newRow("after the end") << "end 5\nat 6 activate\n" << 2;
        // Reported by splitWords; the line yields no step.
        QTest::newRow("unterminated text") << "at 0 expect Label5.Caption \"abc\n" << 1;
    }
    void reportsUnreadableLines()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        const scenario::Scenario read = scenario::parse(text.toStdString());
        // Each text holds exactly one bad line, so the lines around it must read cleanly.
        QCOMPARE(read.problems.size(), 1U);
        QCOMPARE(read.problems[0].line, line);
    }

    // show prints "T NAME.PROP = VALUE"; a mismatch names file, line, expected and actual value;
    // a line the runner cannot act on is a mismatch too.
    void reportsInTheAgreedForm()
    {
        std::ostringstream out;
        const int mismatches = scenario::run(
            scenario::parse("clock frozen 12:34:56.789\n"
                            "at 0 activate\n"
                            "at 0 click Panel4\n"
                            "at 151 show StaticText1.Caption Timer1.Enabled DrawCounter Seed\n"
                            "at 151 show StaticText1.Color PageControl1.ActivePage Form1.Focus\n"
                            "at 151 expect StaticText1.Caption \"5\"\n"
                            "at 151 expect StaticText1.Caption 4\n"
                            "at 151 expect Nobody.Left 1\n"
                            "at 151 expect Image1.Color clRed\n"
                            "at 151 expect Timer1 true\n"
                            "at 151 jump Panel4\n"
                            "at 151 expect ErrorBox.Count 0\n"
                            "at 151 expect StaticText1.Caption \"4\"\n"),
            "file.scn", out);
        QCOMPARE(mismatches, 6);
        QCOMPARE(QString::fromStdString(out.str()),
                 QStringLiteral("151 StaticText1.Caption = \"4\"\n"
                                "151 Timer1.Enabled = true\n"
                                "151 DrawCounter = 1\n"
                                "151 Seed = 2099557098\n"
                                "151 StaticText1.Color = clLime\n"
                                "151 PageControl1.ActivePage = TabSheet1\n"
                                "151 Form1.Focus = PageControl1\n"
                                "file.scn:6: expected StaticText1.Caption \"5\", actual \"4\"\n"
                                "file.scn:7: expected StaticText1.Caption 4, actual \"4\"\n"
                                "file.scn:8: error: no object named Nobody\n"
                                "file.scn:9: error: Image1 has no property Color\n"
                                "file.scn:10: error: Timer1 needs a property\n"
                                "file.scn:11: error: unknown action: jump\n"));
    }

    // Every kind of name reads its value, and a name or property that is not there is named in
    // the error: controls, timers, the window's own values and the program.
    void readsEveryKindOfName_data()
    {
        // Each row runs a single show at time 0, without activate.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reported");
        QTest::newRow("control") << "Panel4.Caption"
                                 << "0 Panel4.Caption = \"スタート\"";
        QTest::newRow("picture's caption") << "Image1.Caption"
                                           << "0 Image1.Caption = \"\"";
        QTest::newRow("the window") << "Form1.Left"
                                    << "0 Form1.Left = -4";
        QTest::newRow("timer") << "Timer4.Interval"
                               << "0 Timer4.Interval = 1000";
        QTest::newRow("error box") << "ErrorBox.Text"
                                   << "0 ErrorBox.Text = \"\"";
        QTest::newRow("program") << "Program.Running"
                                 << "0 Program.Running = true";
        QTest::newRow("page control's page") << "PageControl1.ActivePage"
                                             << "0 PageControl1.ActivePage = TabSheet1";
        QTest::newRow("clipboard") << "Clipboard"
                                   << "0 Clipboard = \"\"";
        QTest::newRow("no colour") << "BitBtn1.Color"
                                   << "error: BitBtn1 has no property Color";
        QTest::newRow("focus of a control") << "Panel4.Focus"
                                            << "error: Panel4 has no property Focus";
        QTest::newRow("page of a panel") << "Panel4.ActivePage"
                                         << "error: Panel4 has no property ActivePage";
        QTest::newRow("two dots") << "Panel4.Left.X"
                                  << "error: Panel4 has no property Left.X";
        QTest::newRow("control alone") << "Panel4"
                                       << "error: Panel4 needs a property";
        QTest::newRow("window alone") << "Form1"
                                      << "error: Form1 needs a property";
        QTest::newRow("timer's colour") << "Timer1.Color"
                                        << "error: Timer1 has no property Color";
        // DrawCounter is a window value on its own, so DrawCounter.Value is a property error
        // rather than an unknown object.
        QTest::newRow("counter's property") << "DrawCounter.Value"
                                            << "error: DrawCounter has no property Value";
        QTest::newRow("seed's property") << "Seed.Low"
                                         << "error: Seed has no property Low";
        // The window values include ErrorBox.Text, so a bare ErrorBox is a known name that needs a
        // property.
        QTest::newRow("error box alone") << "ErrorBox"
                                         << "error: ErrorBox needs a property";
        QTest::newRow("error box's unknown") << "ErrorBox.Title"
                                             << "error: ErrorBox has no property Title";
        QTest::newRow("program alone") << "Program"
                                       << "error: Program needs a property";
        // Program is known only through Program.Running, so any other property is refused.
        QTest::newRow("program's unknown") << "Program.Exit"
                                           << "error: Program has no property Exit";
        QTest::newRow("clipboard's property") << "Clipboard.Text"
                                              << "error: Clipboard has no property Text";
        QTest::newRow("list of results") << "History.Rows"
                                         << "0 History.Rows = \"\"";
        QTest::newRow("row of the list") << "History.Current"
                                         << "0 History.Current = 0";
        QTest::newRow("list alone") << "History"
                                    << "error: History needs a property";
        QTest::newRow("list's unknown") << "History.Row1"
                                        << "error: History has no property Row1";
        // A name that is neither a timer, a control, Program nor a window value is reported as no
        // object.
        QTest::newRow("nobody") << "Nobody"
                                << "error: no object named Nobody";
    }
    void readsEveryKindOfName()
    {
        QFETCH(QString, target);
        QFETCH(QString, reported);
        std::ostringstream out;
        scenario::run(scenario::parse("at 0 show " + target.toStdString() + '\n'), "f.scn", out);
        const QString line = QString::fromStdString(out.str()).trimmed();
        // The "f.scn:1: " prefix is 9 characters long; it is stripped so that error rows compare
        // as "error: ...".
        QCOMPARE(line.startsWith("f.scn:1: ") ? line.mid(9) : line, reported);
    }
};

QTEST_MAIN(ScenarioFormatTest)
#include "scenario_format_test.moc"
