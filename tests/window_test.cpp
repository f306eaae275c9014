// The built window: its rows are consistent and built as the checked-in golden dump says, its
// start-up handler runs on the first activation only, its pictures are there, and it scrolls
// instead of moving controls, or, larger (maximised), shows its colour beyond them.

#include "draw/digit_table.h"
#include "pages/marker.h"
#include "pages/pages.h"
#include "tests/support/palettes.h"
#include "tests/support/test_window.h"
#include "tests/support/tree_dump.h"
#include "toolkit/bevel.h"
#include "toolkit/text.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <set>

using support::TestWindow;

namespace {

// Every member of the window class that holds a control or a timer, in declaration order.
const std::vector<std::string> membersInOrder {
    "PageControl1", "TabSheet1",    "TabSheet2",    "TabSheet3",    "Panel2",       "Panel3",
    "Panel4",       "StaticText1",  "StaticText2",  "Panel5",       "StaticText3",  "StaticText4",
    "StaticText5",  "StaticText6",  "StaticText7",  "StaticText8",  "StaticText9",  "StaticText10",
    "StaticText11", "StaticText12", "Image1",       "Panel6",       "Panel7",       "Panel8",
    "Image2",       "StaticText13", "StaticText14", "StaticText15", "StaticText16", "StaticText17",
    "StaticText18", "StaticText19", "StaticText20", "StaticText21", "StaticText22", "Panel12",
    "StaticText33", "StaticText34", "StaticText35", "Panel13",      "StaticText36", "StaticText37",
    "StaticText38", "StaticText39", "Timer1",       "Timer2",       "Image5",       "Image4",
    "BitBtn1",      "Image6",       "Label4",       "Timer3",       "Timer4",       "Timer5",
    "Label5",       "Image7",       "Image8",       "Label6",       "Label7",       "Timer6",
    "Timer7",       "Timer8",       "Panel9",       "Timer9",       "Timer10",
};

// Where a member lies inside the window object; members lie in declaration order.
template<class Member> std::ptrdiff_t offsetOf(TForm1 &form, Member TForm1::*member)
{
    return reinterpret_cast<const char *>(&(form.*member)) - reinterpret_cast<const char *>(&form);
}

// What a widget paints itself, without its children.
QImage ownPainting(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::RenderFlags());
    return image;
}

// The contrast of the caption in `area` against `background`: that of its most different
// pixel, a pixel in the solid middle of a stroke.
double captionContrast(const QImage &image, const QRect &area, const QColor &background)
{
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest,
                                 toolkit::contrastRatio(QColor(image.pixel(x, y)), background));
    }
    return strongest;
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Any change to the layout shows up as a difference to the golden dump. To accept an
    // intended change, copy the written actual dump over the golden file and review the diff.
    void layoutMatchesTheGoldenDump()
    {
        TestWindow window;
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

    // Every row names the member it is built into, after its parent, under a name of its own; and
    // every control and timer member of the window has exactly one row.
    void rowsAgreeWithTheirMembers()
    {
        TestWindow window;
        TForm1 &form = window.form;
        std::vector<std::pair<std::ptrdiff_t, std::string>> members;
        std::set<std::string> built {"Form1"};
        for (std::span<const ControlRow> rows : pages::windowControlRows()) {
            for (const ControlRow &row : rows) {
                const std::string name(row.common.name);
                QVERIFY2(built.contains(std::string(row.common.parent)), name.c_str());
                QVERIFY2(built.insert(name).second, ("two rows named " + name).c_str());
                std::visit(
                    [&](auto member) {
                        QCOMPARE(QString::fromStdString((form.*member)->Name()),
                                 QString::fromStdString(name));
                        members.emplace_back(offsetOf(form, member), name);
                    },
                    row.control);
            }
        }
        for (std::span<const TimerRow> rows : pages::windowTimerRows()) {
            for (const TimerRow &row : rows) {
                QCOMPARE((form.*row.timer)->Name(), std::string(row.name));
                members.emplace_back(offsetOf(form, row.timer), std::string(row.name));
            }
        }
        std::sort(members.begin(), members.end());
        std::vector<std::string> names;
        for (const auto &member : members)
            names.push_back(member.second);
        QCOMPARE(names, membersInOrder);
    }

    // Each page's controls lie on its own tab, and the built window tells which: the page
    // control's pages come in the order of the table of pages, and the controls within each tab
    // are that page's rows, in order.
    void pagesHoldTheirOwnControls()
    {
        TestWindow window;
        const std::vector<TTabSheet *> &sheets = window.form.PageControl1->pages();
        QCOMPARE(sheets.size(), pages::windowPages.size());
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const pages::Page &page = *pages::windowPages[i];
            QCOMPARE(sheets[i]->Name(), std::string(page.tab.common.name));
            std::vector<std::string> onSheet, rows;
            for (const toolkit::TControl *control : window.form.controls()) {
                if (control != sheets[i] && control->isWithin(*sheets[i]))
                    onSheet.push_back(control->Name());
            }
            for (const ControlRow &row : page.controls)
                rows.emplace_back(row.common.name);
            QCOMPARE(onSheet, rows);
        }
    }

    // Timers are numbered in creation order, page after page, so that the tie order of equal
    // due times and intervals (creation order) is the order of their numbers.
    void timersAreNumberedInCreationOrder()
    {
        TestWindow window;
        const auto &timers = window.form.timers();
        QVERIFY(!timers.empty());
        for (std::size_t i = 0; i < timers.size(); ++i)
            QCOMPARE(timers[i]->Name(), "Timer" + std::to_string(i + 1));
    }

    // Each ruler box shows its digit at that digit's marker column, so that a marker put there
    // stands right under it.
    void rulerBoxesStandAtTheMarkerColumns()
    {
        TestWindow window;
        TForm1 &form = window.form;
        const std::array<TStaticText *, 10> twoDigitRuler {
            form.StaticText3,  form.StaticText4, form.StaticText5, form.StaticText6,
            form.StaticText7,  form.StaticText8, form.StaticText9, form.StaticText10,
            form.StaticText11, form.StaticText12};
        const std::array<TStaticText *, 10> threeDigitRuler {
            form.StaticText13, form.StaticText14, form.StaticText15, form.StaticText16,
            form.StaticText17, form.StaticText18, form.StaticText19, form.StaticText20,
            form.StaticText21, form.StaticText22};
        for (const auto &[ruler, marker] :
             {std::pair {twoDigitRuler, form.Image1}, std::pair {threeDigitRuler, form.Image2}}) {
            for (int digit = 0; digit < 10; ++digit) {
                const TStaticText &box = *ruler[digit];
                QCOMPARE(box.Parent(), marker->Parent());
                QCOMPARE(box.Left(), pages::markerColumns[digit]);
                QCOMPARE(box.Top() + box.Height(), pages::markerTop);
                QCOMPARE(box.Width() + 1, marker->Width());
                QCOMPARE(box.Caption(), toolkit::toQString(draw::DigitTable[digit].digit));
            }
        }
    }

    // The start-up handler runs on the first activation only: coming back to the window later
    // resets neither the counter nor the markers.
    void startUpRunsOnce()
    {
        TestWindow window;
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

    // Every picture of the layout is in the program and draws something.
    void picturesDraw()
    {
        TestWindow window;
        int pictures = 0;
        for (toolkit::TControl *control : window.form.controls()) {
            auto *image = dynamic_cast<TImage *>(control);
            if (!image)
                continue;
            ++pictures;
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
        QVERIFY(pictures > 0);
    }

    // On a dark desktop every caption in the desktop's text colour still reads well on its
    // background, the digits on lime and red included, and the raised edges of the button-face
    // panels stand out from the face.
    void readableOnADarkDesktop()
    {
        const support::ApplicationPalette dark(support::darkDesktop());
        auto window = support::shownWindow({12, 34, 56, 789}, true);
        TForm1 &form = window->form;
        form.Panel4->Click();
        window->timers.advanceTo(10001); // both boxes red, each with its digit
        QCOMPARE(form.StaticText2->Color(), toolkit::TColor::clRed);

        for (toolkit::TControl *control : form.controls()) {
            if (!control->HasText() || control->Caption().isEmpty()
                || control->Font().color != toolkit::TColor::clWindowText)
                continue;
            QRect area;
            if (auto *box = dynamic_cast<TStaticText *>(control))
                area = box->widget().rect().adjusted(1, 1, -1, -1);
            else if (auto *panel = dynamic_cast<TPanel *>(control))
                area = panel->ClientRect();
            else
                continue;
            const double contrast
                = captionContrast(ownPainting(control->widget()), area, toQColor(control->Color()));
            QVERIFY2(contrast >= toolkit::readableContrast,
                     qPrintable(QStringLiteral("%1: %2 : 1")
                                    .arg(QString::fromStdString(control->Name()))
                                    .arg(contrast)));
        }
        auto *tabs = form.PageControl1->widget().findChild<QTabBar *>();
        const QColor face = toQColor(toolkit::TColor::clBtnFace);
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY(
                captionContrast(ownPainting(*tabs), tabs->tabRect(i).adjusted(3, 4, -3, -3), face)
                >= toolkit::readableContrast);

        const QImage panel = ownPainting(form.Panel2->widget());
        const QColor inside(panel.pixel(10, 10));
        QCOMPARE(inside, face);
        QVERIFY(toolkit::contrastRatio(QColor(panel.pixel(10, 0)), inside) >= 1.1); // lit top
        QVERIFY(toolkit::contrastRatio(QColor(panel.pixel(10, panel.height() - 1)), inside)
                >= 1.5); // shaded bottom
    }

    // A client area smaller than the controls scrolls; the controls keep their places.
    void smallWindowScrolls()
    {
        TestWindow window;
        TForm1 &form = window.form;
        form.Show();
        form.widget().resize(400, 300);
        QApplication::processEvents();
        QVERIFY(form.horizontalScrollBar()->isVisible());
        QVERIFY(form.verticalScrollBar()->isVisible());
        QCOMPARE(form.BitBtn1->widget().pos(), QPoint(576, 416));
        form.widget().resize(form.ClientWidth(), form.ClientHeight());
        QApplication::processEvents();
        QVERIFY(!form.horizontalScrollBar()->isVisible());
        QVERIFY(!form.verticalScrollBar()->isVisible());
    }

    // Shown maximised, the window takes the size the screen gives it, here taller than its
    // stored client area: the controls keep their places, no scroll bars show, and the client
    // surface in the window's colour fills the rest.
    void maximisedWindowShowsItsColourBeyondTheControls()
    {
        TestWindow window;
        TForm1 &form = window.form;
        form.Show(toolkit::TWindowState::wsMaximized);
        QApplication::processEvents();
        QVERIFY(form.widget().isMaximized());
        const QImage shown = form.widget().grab().toImage();
        QVERIFY2(shown.height() > form.ClientHeight(), "the screen is no taller than the window");
        QCOMPARE(form.BitBtn1->widget().pos(), QPoint(576, 416));
        QVERIFY(!form.horizontalScrollBar()->isVisible());
        QVERIFY(!form.verticalScrollBar()->isVisible());
        const QColor olive = toQColor(toolkit::TColor::clOlive);
        for (const QPoint corner :
             {QPoint(0, shown.height() - 1), QPoint(shown.width() - 1, shown.height() - 1)})
            QCOMPARE(QColor(shown.pixel(corner)), olive);
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
