// The list window, worked from the keyboard as a user works it: rows come in at the top and the
// oldest go past the bound; it opens on the newest row; Up, Down, Home and End move between rows;
// Ctrl+A and Ctrl+C copy whole rows, one line each; Escape closes it; a row that comes in while it
// is open moves neither the focus nor the row the keyboard is on, and one that comes in while it
// is closed shows when it opens again.

#include "toolkit/list_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::array<std::string_view, 3> headings {"time", "game", "digits"};

std::vector<toolkit::ListWindow::Cell> row(std::string time, std::string game, std::string digits)
{
    return {{std::move(time)}, {std::move(game)}, {std::move(digits)}};
}

void press(QWidget &window, QKeyCombination key)
{
    QTest::keyClick(window.windowHandle(), key.key(), key.keyboardModifiers());
}

} // namespace

class ListWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        owner_ = std::make_unique<QWidget>();
        owner_->show();
        QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
        list_ = new toolkit::ListWindow(*owner_,
                                        {.title = "list", .headings = headings, .maxRows = 3});
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { owner_.reset(); }

    // Newest first; past the bound the oldest go; a column that says nothing at the end of a row
    // is left out of its text.
    void rowsComeInAtTheTop()
    {
        list_->addRow(row("10:00:00", "a", "12"));
        list_->addRow(row("10:00:01", "b", ""));
        QCOMPARE(list_->rows(), (std::vector<std::string> {"10:00:01\tb", "10:00:00\ta\t12"}));
        list_->addRow(row("10:00:02", "c", "3"));
        list_->addRow(row("10:00:03", "d", "4"));
        QCOMPARE(list_->rows(),
                 (std::vector<std::string> {"10:00:03\td\t4", "10:00:02\tc\t3", "10:00:01\tb"}));
        QVERIFY(!list_->isVisible());
    }

    void workedFromTheKeyboard()
    {
        for (const char *time : {"1", "2", "3"})
            list_->addRow(row(time, "g", "0"));
        list_->open();
        QVERIFY(QTest::qWaitForWindowActive(list_));
        QCOMPARE(list_->currentRow(), 0);
        QCOMPARE(list_->selectedRows(), (std::vector<std::string> {"3\tg\t0"}));

        press(*list_, Qt::Key_Down);
        QCOMPARE(list_->currentRow(), 1);
        press(*list_, Qt::Key_End);
        QCOMPARE(list_->currentRow(), 2);
        press(*list_, Qt::Key_Up);
        QCOMPARE(list_->currentRow(), 1);
        press(*list_, Qt::Key_Home);
        QCOMPARE(list_->currentRow(), 0);
        press(*list_, Qt::Key_Right); // within the row: still the same row
        QCOMPARE(list_->currentRow(), 0);

        press(*list_, Qt::ShiftModifier | Qt::Key_Down);
        press(*list_, Qt::ControlModifier | Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3\tg\t0\n2\tg\t0"));
        press(*list_, Qt::ControlModifier | Qt::Key_A);
        press(*list_, Qt::ControlModifier | Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3\tg\t0\n2\tg\t0\n1\tg\t0"));

        press(*list_, Qt::Key_Escape);
        QVERIFY(!list_->isVisible());
        QCOMPARE(QApplication::activeWindow(), owner_.get()); // the focus goes back
    }

    // A row coming in while the list is open and the user is elsewhere takes nothing from them;
    // opening the list again brings it forward on the row the keyboard was on.
    void rowsComingInWhileOpen()
    {
        list_->addRow(row("1", "g", "0"));
        list_->addRow(row("2", "g", "0"));
        list_->open();
        QVERIFY(QTest::qWaitForWindowActive(list_));
        press(*list_, Qt::Key_Down);
        QCOMPARE(list_->currentRow(), 1);
        list_->addRow(row("3", "g", "0"));
        QCOMPARE(list_->currentRow(), 2); // the same row, one further down
        QCOMPARE(list_->selectedRows(), (std::vector<std::string> {"1\tg\t0"}));
        press(*list_, Qt::Key_Up);

        owner_->activateWindow(); // the user goes back to the owner
        QTRY_COMPARE(QApplication::activeWindow(), owner_.get());
        list_->addRow(row("4", "g", "0"));
        QCOMPARE(QApplication::activeWindow(), owner_.get());
        list_->open();
        QVERIFY(QTest::qWaitForWindowActive(list_));
        QCOMPARE(list_->currentRow(), 2);
        QCOMPARE(list_->selectedRows(), (std::vector<std::string> {"2\tg\t0"}));
        press(*list_, Qt::ControlModifier | Qt::Key_A); // the bound holds on the open list too
        QCOMPARE(list_->selectedRows(),
                 (std::vector<std::string> {"4\tg\t0", "3\tg\t0", "2\tg\t0"}));

        // Closed, it takes rows on; opened again, it shows them.
        press(*list_, Qt::Key_Escape);
        list_->addRow(row("5", "g", "0"));
        list_->open();
        QVERIFY(QTest::qWaitForWindowActive(list_));
        QCOMPARE(list_->currentRow(), 0);
        press(*list_, Qt::Key_End);
        QCOMPARE(list_->currentRow(), 2);
        QCOMPARE(list_->selectedRows(), (std::vector<std::string> {"3\tg\t0"}));
    }

    // Minimised, it comes back on the row the keyboard was on, and takes the focus.
    void broughtForwardFromMinimised()
    {
        for (const char *time : {"1", "2", "3"})
            list_->addRow(row(time, "g", "0"));
        list_->open();
        QVERIFY(QTest::qWaitForWindowActive(list_));
        press(*list_, Qt::Key_Down);
        list_->setWindowState(list_->windowState() | Qt::WindowMinimized);
        owner_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
        list_->open();
        QVERIFY(!(list_->windowState() & Qt::WindowMinimized));
        QVERIFY(QTest::qWaitForWindowActive(list_));
        QCOMPARE(list_->currentRow(), 1);
        QVERIFY(list_->focusWidget() && list_->focusWidget()->hasFocus());
    }

    // A row changed in place keeps its place and the keyboard on it, shown or not; a row gone past
    // the bound changes nothing. A cell may be heard otherwise than it reads.
    void rowsChangeInPlace()
    {
        const auto id = list_->addRow(row("1", "g", "0"));
        list_->addRow(row("2", "g", "0"));
        list_->changeRow(id, row("1", "g", "9"));
        QCOMPARE(list_->rows(), (std::vector<std::string> {"2\tg\t0", "1\tg\t9"}));
        list_->open();
        QVERIFY(QTest::qWaitForWindowActive(list_));
        press(*list_, Qt::Key_Down);
        const std::vector<toolkit::ListWindow::Cell> heard {{"1"}, {"g"}, {"-5", "first empty"}};
        list_->changeRow(id, heard);
        QCOMPARE(list_->currentRow(), 1);
        QCOMPARE(list_->selectedRows(), (std::vector<std::string> {"1\tg\t-5"}));
        auto *table = list_->findChild<QAbstractItemView *>();
        const QModelIndex digits = table->model()->index(1, 2);
        QCOMPARE(digits.data().toString(), QStringLiteral("-5"));
        QCOMPARE(digits.data(Qt::AccessibleTextRole).toString(), QStringLiteral("first empty"));

        list_->addRow(row("3", "g", "0"));
        list_->addRow(row("4", "g", "0")); // the bound of 3 drops the first row
        list_->changeRow(id, row("1", "g", "7"));
        QCOMPARE(list_->rows(), (std::vector<std::string> {"4\tg\t0", "3\tg\t0", "2\tg\t0"}));
    }

    // Opened empty, it shows its headings and has nothing to copy.
    void openedEmpty()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        list_->open();
        QVERIFY(QTest::qWaitForWindowActive(list_));
        QCOMPARE(list_->currentRow(), -1);
        press(*list_, Qt::ControlModifier | Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

private:
    std::unique_ptr<QWidget> owner_;
    toolkit::ListWindow *list_ = nullptr; // owned by owner_
};

QTEST_MAIN(ListWindowTest)
#include "list_window_test.moc"
