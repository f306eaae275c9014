// The scenario file format is read by other tools too: the runner must read it exactly and
// report in the agreed form.

#include "tests/scenario/runner.h"

#include <QTest>
#include <sstream>

class ScenarioFormatTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheFormat()
    {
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
        QCOMPARE(read.steps.size(), 4U);
        QCOMPARE(read.steps[1].line, 5);
        QCOMPARE(read.steps[1].action, std::string("expect"));
        QCOMPARE(read.steps[1].args,
                 (std::vector<std::string> {"Label5.Caption", "\"a # \\\"b\\\"\""}));
        QCOMPARE(scenario::unquote(read.steps[1].args[1]), std::string("a # \"b\""));
        QCOMPARE(read.steps[2].args.size(), 2U);
        QCOMPARE(read.steps[3].action, std::string("end"));
        QCOMPARE(read.steps[3].time, 20);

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
        QTest::newRow("negative time") << "at -1 activate\n" << 1;
        QTest::newRow("no action") << "at 5\n" << 1;
        QTest::newRow("unknown line") << "wait 5\n" << 1;
        QTest::newRow("clock too late") << "at 0 activate\nclock 01:00:00.000\n" << 2;
        QTest::newRow("clock out of range") << "clock 24:00:00.000\n" << 1;
        QTest::newRow("clock without milliseconds") << "clock 12:00:00\n" << 1;
        QTest::newRow("after the end") << "end 5\nat 6 activate\n" << 2;
        QTest::newRow("unterminated text") << "at 0 expect Label5.Caption \"abc\n" << 1;
    }
    void reportsUnreadableLines()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        const scenario::Scenario read = scenario::parse(text.toStdString());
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
};

QTEST_MAIN(ScenarioFormatTest)
#include "scenario_format_test.moc"
