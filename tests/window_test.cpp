// The built window: its rows are consistent and built as the checked-in golden dump says, its
// start-up handler runs on the first activation only, its pictures are there, and it scrolls
// instead of moving controls, or, larger (maximised), shows its colour beyond them.

#include "draw/digit_table.h"
#include "pages/marker.h"
#include "pages/page_rows.h"
#include "pages/pages.h"
#include "tests/realwindow/window_places.h"
#include "tests/support/golden.h"
#include "tests/support/page_draws.h"
#include "tests/support/palettes.h"
#include "tests/support/test_window.h"
#include "tests/support/tree_dump.h"
#include "toolkit/bevel.h"
#include "toolkit/text.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <set>

using support::TestWindow;

namespace {

// Where a member lies inside the window object; members lie in declaration order.
template<class Member> std::ptrdiff_t offsetOf(TForm1 &form, Member TForm1::*member)
{
    return reinterpret_cast<const char *>(&(form.*member)) - reinterpret_cast<const char *>(&form);
}

// The members of the window class that the rows fill, each with where it lies in the window
// object, in declaration order.
std::vector<std::pair<std::ptrdiff_t, std::string>> rowMembers(TForm1 &form)
{
    std::vector<std::pair<std::ptrdiff_t, std::string>> members;
    for (std::span<const ControlRow> rows : pages::windowControlRows()) {
        for (const ControlRow &row : rows)
            std::visit(
                [&](auto member) {
                    members.emplace_back(offsetOf(form, member), std::string(row.common.name));
                },
                row.control);
    }
    for (std::span<const TimerRow> rows : pages::windowTimerRows()) {
        for (const TimerRow &row : rows)
            members.emplace_back(offsetOf(form, row.timer), std::string(row.name));
    }
    std::sort(members.begin(), members.end());
    return members;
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
    // Any change to the layout, to the order in which the window class declares its controls
    // and timers, or to the games that sell box bets, shows up as a difference to the golden
    // dump. To accept an intended change, copy
    // the written actual dump over the golden file and review the diff.
    void layoutMatchesTheGoldenDump()
    {
        TestWindow window;
        std::string dump = dumpTree(window.form) + "members in declaration order:";
        for (const auto &[offset, name] : rowMembers(window.form))
            dump += ' ' + name;
        dump += "\nbox bets sold on:";
        for (const pages::Page *page : pages::windowPages) {
            if (std::ranges::any_of(page->controls, [](const ControlRow &row) {
                    return row.common.result.remark == &pages::boxBetText;
                }))
                dump += ' ' + std::string(page->tab.common.name);
        }
        const QString difference = support::goldenDifference(QString::fromStdString(dump + '\n'),
                                                             QStringLiteral("window-tree.txt"));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Every row names the member it is built into, after its parent, under a name of its own; and
    // every control and timer member of the window has exactly one row: the members that the rows
    // fill lie side by side, from the first of the window class to the generator declared after
    // them, with no member between that no row fills.
    void rowsAgreeWithTheirMembers()
    {
        TestWindow window;
        TForm1 &form = window.form;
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
                    },
                    row.control);
            }
        }
        for (std::span<const TimerRow> rows : pages::windowTimerRows()) {
            for (const TimerRow &row : rows)
                QCOMPARE((form.*row.timer)->Name(), std::string(row.name));
        }
        const auto members = rowMembers(form);
        constexpr auto slot = static_cast<std::ptrdiff_t>(sizeof(void *));
        QVERIFY2(members.front().first - slot < static_cast<std::ptrdiff_t>(sizeof(toolkit::TForm)),
                 ("a member without a row before " + members.front().second).c_str());
        for (std::size_t i = 1; i < members.size(); ++i)
            QVERIFY2(members[i].first == members[i - 1].first + slot,
                     ("a member without a row, or two rows in one, before " + members[i].second)
                         .c_str());
        QCOMPARE(members.back().first + slot, offsetOf(form, &TForm1::RandomSource));
    }

    // The list of results tells a bet on a result as the games sell it: box ways while the
    // digits can be ordered more than one way, the straight bet alone otherwise, and nothing for a
    // result with a place left empty. Which pages sell box bets is in the golden dump.
    void boxBetsAreTold_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("told");
        QTest::newRow("three that differ") << "123"
                                           << "ボックス 6通り";
        QTest::newRow("a pair") << "131"
                                << "ボックス 3通り";
        QTest::newRow("three the same") << "777"
                                        << "ストレートのみ";
        QTest::newRow("four that differ") << "9752"
                                          << "ボックス 24通り";
        QTest::newRow("four with a pair") << "1213"
                                          << "ボックス 12通り";
        QTest::newRow("two pairs") << "1221"
                                   << "ボックス 6通り";
        QTest::newRow("three of four the same") << "2111"
                                                << "ボックス 4通り";
        QTest::newRow("four the same") << "0000"
                                       << "ストレートのみ";
        QTest::newRow("a place left empty") << "-8-6"
                                            << "";
    }
    void boxBetsAreTold()
    {
        QFETCH(QString, digits);
        QFETCH(QString, told);
        QCOMPARE(QString::fromStdString(pages::boxBetText(digits.toStdString())), told);
    }
    // Each page states what a tick of each of its timers does beyond the page, for every timer it
    // has, in the order of its timer rows.
    void tickEffectsNameThePagesTimers()
    {
        for (const pages::Page *page : pages::windowPages) {
            std::vector<std::string_view> timers, effects;
            for (const TimerRow &row : page->timers)
                timers.push_back(row.name);
            for (const pages::TickEffect &effect : page->tickEffects)
                effects.push_back(effect.timer);
            QCOMPARE(effects, timers);
        }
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

    // On every digit ruler (a panel named as one), the boxes show the digits in order, each at
    // that digit's marker column, so that the ruler's marker put there stands right under it.
    void rulerBoxesStandAtTheMarkerColumns()
    {
        TestWindow window;
        int rulers = 0;
        for (const toolkit::TControl *ruler : window.form.controls()) {
            if (ruler->Accessible().label != pages::rulerGroup.label)
                continue;
            ++rulers;
            std::vector<const TStaticText *> boxes;
            std::vector<const TImage *> markers;
            for (const toolkit::TControl *control : window.form.controls()) {
                if (control->Parent() != ruler)
                    continue;
                if (const auto *box = dynamic_cast<const TStaticText *>(control))
                    boxes.push_back(box);
                else if (const auto *marker = dynamic_cast<const TImage *>(control))
                    markers.push_back(marker);
            }
            QCOMPARE(boxes.size(), draw::DigitTable.size());
            QCOMPARE(markers.size(), 1u);
            for (std::size_t digit = 0; digit < boxes.size(); ++digit) {
                const TStaticText &box = *boxes[digit];
                QCOMPARE(box.Left(), pages::markerColumns.at(digit));
                QCOMPARE(box.Top() + box.Height(), pages::markerTop);
                QCOMPARE(box.Width() + 1, markers.front()->Width());
                QCOMPARE(box.Caption(), toolkit::toQString(draw::DigitTable[digit].digit));
            }
        }
        QVERIFY(rulers > 0);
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
    // background, the digits of every page's finished result and of the rulers included, and the
    // raised edges of the button-face panels stand out from the face.
    void readableOnADarkDesktop()
    {
        const support::ApplicationPalette dark(support::darkDesktop());
        auto window = support::shownWindow({12, 34, 56, 789}, true);
        TForm1 &form = window->form;
        // Each page's draw in turn, each run to its end, so that every result box shows a digit.
        const std::vector<support::PageDraw> draws = support::learnPageDraws();
        const std::vector<support::PageStarts> pages = support::pagesOf(form);
        QCOMPARE(draws.size(), pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            pages[i].starts.front()->Click();
            window->timers.advanceTo(window->timers.now() + draws[i].drawMs + 1);
        }
        for (const toolkit::TControl *result : form.controls()) {
            for (std::string_view box : result->Result().places)
                QVERIFY2(!form.controlNamed(box)->Caption().isEmpty(), std::string(box).c_str());
        }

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
