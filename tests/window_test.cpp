// The built window: its layout is the checked-in golden dump, its start-up handler runs on the
// first activation only, its pictures are there, and it scrolls instead of moving controls.

#include "app/tform1.h"
#include "tests/support/recording_error_box.h"
#include "tests/support/tree_dump.h"
#include "toolkit/virtual_time.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTest>

namespace {

struct Window {
    Window() : clock(timers, {12, 0, 0, 0}, false), form(timers, errorBox, clock) { }
    toolkit::VirtualTimerService timers;
    toolkit::VirtualClock clock;
    RecordingErrorBox errorBox;
    TForm1 form;
};

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Any change to the layout shows up as a difference to the golden dump. To accept an
    // intended change, copy the written actual dump over the golden file and review the diff.
    void layoutMatchesTheGoldenDump()
    {
        Window window;
        const QString actual = QString::fromStdString(dumpTree(window.form));
        QFile golden(QStringLiteral(GOLDEN_DIR "/window-tree.txt"));
        QVERIFY2(golden.open(QIODevice::ReadOnly), "golden dump missing");
        const QString expected = QString::fromUtf8(golden.readAll());
        if (actual != expected) {
            QFile out(QStringLiteral("window-tree.actual.txt"));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual.toUtf8());
            const QStringList actualLines = actual.split('\n');
            const QStringList expectedLines = expected.split('\n');
            for (qsizetype i = 0; i < std::max(actualLines.size(), expectedLines.size()); ++i) {
                const QString a = actualLines.value(i), e = expectedLines.value(i);
                if (a != e)
                    QFAIL(qPrintable(QStringLiteral("line %1 differs\n  golden: %2\n  actual: %3\n"
                                                    "(actual dump written to %4)")
                                         .arg(i + 1)
                                         .arg(e, a, QFileInfo(out).absoluteFilePath())));
            }
        }
    }

    // The start-up handler runs on the first activation only: coming back to the window later
    // resets neither the counter nor the markers.
    void startUpRunsOnce()
    {
        Window window;
        TForm1 &form = window.form;
        form.Show();
        QApplication::processEvents();
        QVERIFY(form.isActiveWindow());
        QCOMPARE(form.Image1->Left(), 380);
        QCOMPARE(form.Image2->Top(), 70);

        window.timers.advanceTo(1000);
        form.DrawCounter = 12;
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        QVERIFY(!form.isActiveWindow());
        form.activateWindow();
        QApplication::processEvents();
        QVERIFY(form.isActiveWindow());
        QCOMPARE(form.DrawCounter, 12);
        QCOMPARE(form.Image1->Left(), 360);
        QCOMPARE(form.Image1->Top(), 75);
    }

    // Every picture is in the program and draws something.
    void picturesDraw()
    {
        Window window;
        for (TImage *image :
             {window.form.Image1, window.form.Image2, window.form.Image4, window.form.Image5,
              window.form.Image6, window.form.Image7, window.form.Image8}) {
            QImage canvas(image->Width(), image->Height(), QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            image->render(&canvas, {}, {}, QWidget::DrawChildren);
            int drawn = 0;
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x)
                    drawn += qAlpha(canvas.pixel(x, y)) == 255;
            }
            QVERIFY2(drawn > canvas.width() * canvas.height() / 5, image->Name().c_str());
        }
    }

    // Assistive technology sees the Start panel as a button it can press, and the result boxes
    // as text that follows the draw.
    void startPanelIsAnAccessibleButton()
    {
        Window window;
        TForm1 &form = window.form;
        form.Show();
        QAccessibleInterface *start = QAccessible::queryAccessibleInterface(form.Panel4);
        QVERIFY(start);
        QCOMPARE(start->role(), QAccessible::Button);
        QCOMPARE(start->text(QAccessible::Name), QStringLiteral("スタート"));
        QAccessibleActionInterface *actions = start->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(form.Timer1->Enabled());
        QVERIFY(!form.Panel4->Enabled());

        window.timers.advanceTo(150);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.StaticText1);
        QCOMPARE(box->role(), QAccessible::StaticText);
        QCOMPARE(box->text(QAccessible::Name), QString::fromStdString(form.StaticText1->Caption()));
        QVERIFY(!box->text(QAccessible::Name).isEmpty());

        // While the draw runs, pressing does nothing, as a click would.
        form.DrawCounter = 7;
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form.DrawCounter, 7);
    }

    // A client area smaller than the controls scrolls; the controls keep their places.
    void smallWindowScrolls()
    {
        Window window;
        TForm1 &form = window.form;
        form.Show();
        form.resize(400, 300);
        QApplication::processEvents();
        QVERIFY(form.horizontalScrollBar()->isVisible());
        QVERIFY(form.verticalScrollBar()->isVisible());
        QCOMPARE(form.BitBtn1->widget().pos(), QPoint(576, 416));
        form.resize(form.ClientWidth(), form.ClientHeight());
        QApplication::processEvents();
        QVERIFY(!form.horizontalScrollBar()->isVisible());
        QVERIFY(!form.verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
