// The window's keys are the key table's (pages/window_keys.h), which --help and the manual page
// list: every key that works anywhere in the window (the rows' shortcuts, the Copy key, the
// page keys, a caption's access key) is in the table, and every key in the table does something
// in the window.

#include "pages/window_keys.h"
#include "tests/realwindow/window_places.h"
#include "tests/support/page_draws.h"
#include "tests/support/test_window.h"
#include "tests/support/tree_dump.h"
#include "tests/support/user_input.h"
#include "toolkit/access_key.h"
#include "toolkit/text.h"

#include <QApplication>
#include <QClipboard>
#include <QShortcut>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each key of a row of the table, as Qt writes it.
QStringList keysOf(const pages::WindowKey &row)
{
    return toolkit::toQString(row.keys).split(QStringLiteral(", "));
}

QString written(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::PortableText);
}

// Whatever a key might change: the window's controls and timers, where the focus is, the
// clipboard, and which windows show.
QString state(TForm1 &form)
{
    QStringList shown;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window->objectName() + u' ' + window->windowTitle();
    }
    return QString::fromStdString(dumpTree(form) + "focus " + support::focusedControl(form))
        + QStringLiteral("\nclipboard ") + QGuiApplication::clipboard()->text()
        + QStringLiteral("\nwindows shown ") + shown.join(QStringLiteral(", "));
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    // A key that works from anywhere in the window and is not in the table fails: a row's
    // shortcut, a shortcut of the toolkit's own (the page keys, the Copy key: a shortcut made from
    // a standard key answers to the desktop's other spellings of it too, and the table lists the
    // first) and the key that presses a control whose caption marks one.
    void everyKeyOfTheWindowIsInTheTable()
    {
        support::TestWindow window;
        QStringList listed;
        for (const pages::WindowKey &row : pages::windowKeys) {
            if (row.focus.empty())
                listed << keysOf(row);
        }
        QStringList answered;
        for (const QShortcut *shortcut : window.form.findChildren<QShortcut *>())
            answered << written(shortcut->key());
        for (const toolkit::TControl *control : window.form.controls()) {
            if (!control->marksAccessKey())
                continue;
            if (const Qt::Key key = toolkit::accessKey(control->Caption()))
                answered << written(QKeySequence(Qt::AltModifier | key));
        }
        QVERIFY(answered.contains(written(QKeySequence::Copy)));
        QVERIFY(answered.contains(toolkit::toQString(pages::startKey.keys)));
        for (const QString &key : answered)
            QVERIFY2(listed.contains(key),
                     qPrintable(key + QStringLiteral(" is not in the key table")));
    }

    // Each key of the table, pressed where it works, changes something: on the middle page,
    // after its draw, so that each page key has a page to go to, the Copy key a result to copy,
    // and the Start key a draw to start.
    void everyKeyOfTheTableDoesSomething_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("focus");
        for (const pages::WindowKey &row : pages::windowKeys) {
            for (const QString &key : keysOf(row))
                QTest::newRow(qPrintable(key)) << key << toolkit::toQString(row.focus);
        }
    }
    void everyKeyOfTheTableDoesSomething()
    {
        QFETCH(QString, key);
        QFETCH(QString, focus);
        const std::optional<QKeyCombination> pressed = support::keyNamed(key.toStdString());
        QVERIFY2(pressed, "not a key as Qt writes one");

        static const std::vector<support::PageDraw> draws = support::learnPageDraws();
        const std::size_t middle = draws.size() / 2;
        auto window = support::shownWindow({12, 34, 56, 789}, true);
        TForm1 &form = window->form;
        const support::PageStarts page = support::pagesOf(form).at(middle);
        support::click(*page.page);
        QCOMPARE(page.starts.size(), std::size_t(1));
        support::click(*page.starts.front());
        window->timers.advanceTo(window->timers.now() + draws[middle].drawMs);
        if (!focus.isEmpty()) {
            toolkit::TControl *control = form.controlNamed(focus.toStdString());
            QVERIFY2(control, qPrintable(u"no control named "_s + focus));
            control->widget().setFocus();
        }
        QGuiApplication::clipboard()->clear();
        QApplication::processEvents();

        const QString before = state(form);
        support::pressKey(form, *pressed);
        QApplication::processEvents();
        QVERIFY2(state(form) != before, "the key changed nothing");
    }
};

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
