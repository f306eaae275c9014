// What assistive technology finds in the window and what it is told while draws run: every
// control a user meets under a fitting role and name, in reading order, nothing hidden in the
// tree; and one notification in words for each finished draw, with no flood while it runs.

#include "tests/realwindow/window_places.h"
#include "tests/support/golden.h"
#include "tests/support/page_draws.h"
#include "tests/support/test_window.h"
#include "tests/support/user_input.h"
#include "toolkit/accessibility_reports.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using support::TestWindow;

namespace {

// The names of the roles the window uses, as a listener would hear them.
QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window:
        return QStringLiteral("frame");
    case QAccessible::Grouping:
    case QAccessible::Pane:
        return QStringLiteral("panel");
    case QAccessible::PageTabList:
        return QStringLiteral("page tab list");
    case QAccessible::PageTab:
        return QStringLiteral("page tab");
    case QAccessible::Graphic:
        return QStringLiteral("image");
    case QAccessible::StaticText:
        return QStringLiteral("label");
    case QAccessible::Button:
        return QStringLiteral("push button");
    default:
        return QStringLiteral("role %1").arg(int(role));
    }
}

// The tree below `node`, one line per object: indentation, role, name, and "(hidden)" for what
// does not show. Checks on the way that every child names its parent as its parent.
void dumpTree(QAccessibleInterface *node, int depth, QStringList &lines)
{
    QString line = QString(depth * 2, u' ') + roleName(node->role()) + u" \""_s
        + node->text(QAccessible::Name) + u'"';
    if (node->state().invisible)
        line += QStringLiteral(" (hidden)");
    lines << line;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), node);
        QCOMPARE(node->indexOfChild(child), i);
        dumpTree(child, depth + 1, lines);
    }
}

QStringList treeOf(QWidget &window)
{
    QStringList lines;
    dumpTree(QAccessible::queryAccessibleInterface(&window), 0, lines);
    return lines;
}

// One report as the platform's accessibility bridge received it.
struct Event {
    // QAccessible::InvalidEvent for a change of the visible state, QAccessible::ForegroundChanged
    // for a window reported active
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString source; // the control's name, if the report is about a control
    int errorsShown; // error boxes shown before it
    bool visible = false; // the new visible state, for a change of it
};

// Records what the platform would be told while it lives: the events that reach Qt's bridge and
// the changes of the visible state sent beside them.
struct EventLog final : toolkit::AccessibilityReports {
    explicit EventLog(const TestWindow &window) : window_(window)
    {
        toolkit::replaceAccessibilityReports(this);
    }
    ~EventLog() { toolkit::replaceAccessibilityReports(nullptr); }

    void event(QAccessibleEvent &event) override
    {
        record(event.type(), event.accessibleInterface(), event.object());
    }
    void visibleChanged(QAccessibleInterface &object, bool visible) override
    {
        record(QAccessible::InvalidEvent, &object, object.object());
        events.back().visible = visible;
    }
    void windowActivated(QAccessibleInterface &window) override
    {
        record(QAccessible::ForegroundChanged, &window, window.object());
    }

    // The words of every notification shown, in order.
    QStringList announcements() const
    {
        QStringList words;
        for (const Event &event : events) {
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                words << event.name;
        }
        return words;
    }

    // The reports of that type, "Role Name" for each, in order.
    QStringList of(QAccessible::Event type) const
    {
        QStringList reports;
        for (const Event &event : events) {
            if (event.type == type)
                reports << roleName(event.role) + u' ' + event.name;
        }
        return reports;
    }

    std::vector<Event> events;

private:
    void record(QAccessible::Event type, QAccessibleInterface *about, QObject *object)
    {
        // As Qt's bridge does, an interface that is no longer valid (its widget is being
        // destroyed, say) is not read.
        if (about && !about->isValid())
            about = nullptr;
        events.push_back({type, about ? about->role() : QAccessible::NoRole,
                          about ? about->text(QAccessible::Name) : QString(),
                          object ? object->objectName() : QString(), window_.errorBox.count});
    }

    const TestWindow &window_;
};

// Presses a control as assistive technology does.
void press(toolkit::TControl &control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(&control.widget());
    QVERIFY(interface->actionInterface());
    interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The markers and the pictures that blink, which assistive technology never hears of: the controls
// whose rows make them decoration.
QStringList decorationOf(const toolkit::TForm &window)
{
    QStringList names;
    for (const toolkit::TControl *control : window.controls()) {
        if (control->Accessible().decoration)
            names << QString::fromStdString(control->Name());
    }
    return names;
}

// Neither the spinning digits nor the moving markers nor the blinking pictures of `draws` draws
// send anything: no object is reported more than twice a draw, its moves apart (Qt reports them
// from 6.11 on: the comment, sized to its words, changes its size once a draw), which no object
// reports more than once a draw; and decoration never.
void checkQuiet(const EventLog &log, const QStringList &decoration, qsizetype draws)
{
    QVERIFY(!decoration.isEmpty());
    std::map<QString, int> perSource; // events; changes of the visible state come with them
    std::map<QString, int> movesPerSource;
    for (const Event &event : log.events) {
        QVERIFY2(!decoration.contains(event.source), qPrintable(event.source));
        if (event.type == QAccessible::LocationChanged)
            ++movesPerSource[event.source];
        else if (event.type != QAccessible::InvalidEvent)
            ++perSource[event.source];
    }
    for (const auto &[source, count] : perSource) {
        QVERIFY2(count <= 2 * draws, qPrintable(source + u" sent "_s + QString::number(count)));
    }
    for (const auto &[source, count] : movesPerSource) {
        QVERIFY2(count <= draws, qPrintable(source + u" moved "_s + QString::number(count)));
    }
}

// Asks for every widget's interface where Qt 6.11 asks for it as it builds and destroys widgets,
// on any Qt: as the widget's parent hears of it from inside QWidget's constructor (ChildAdded),
// when the widget is not yet what it is being built as; and once QWidget's destructor has begun
// (destroyed()), when the widget's own parts are gone, reading then all that a careless client
// might. Only the interfaces Qt had made before (its own, then) are asked for while a widget is
// being destroyed: none of ours may still say it is valid.
class AskingAsQtDoes final : public QObject {
public:
    AskingAsQtDoes() { qApp->installEventFilter(this); }
    ~AskingAsQtDoes() override { qApp->removeEventFilter(this); }

    QStringList validWhileDestroyed; // the widgets whose interfaces did

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ChildAdded)
            return false;
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType()) {
            // Connected before the interface is made, and so heard before Qt's cache forgets it.
            connect(child, &QObject::destroyed, this, &AskingAsQtDoes::readWhileDestroyed);
            QAccessible::queryAccessibleInterface(child);
        }
        return false;
    }

private:
    void readWhileDestroyed(QObject *widget)
    {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
        if (!interface)
            return;
        if (interface->isValid())
            validWhileDestroyed << widget->objectName();
        interface->role();
        interface->state();
        interface->text(QAccessible::Name);
        interface->text(QAccessible::Description);
        interface->parent();
        for (int i = 0; i < interface->childCount(); ++i) {
            if (QAccessibleInterface *child = interface->child(i))
                child->text(QAccessible::Name);
        }
        if (QAccessibleActionInterface *actions = interface->actionInterface()) {
            for (const QString &action : actions->actionNames())
                actions->keyBindingsForAction(action);
        }
    }
};

// The captions of the window's tabs, in page order.
QStringList tabCaptions()
{
    TestWindow window;
    QStringList captions;
    for (const TTabSheet *sheet : window.form.PageControl1->pages())
        captions << sheet->Caption();
    return captions;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt reports changes only while assistive technology listens, as a screen reader would.
    void initTestCase()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    // The tree at start, the first page shown, is the checked-in accessible-tree.txt. It follows
    // each page as it reads: result, then ruler, then Start (the two-digit page creates its lower
    // panel first). The ten ruler boxes are one named group, the markers and blinking pictures are
    // left out, and neither the covered caption "Panel2" of the three-digit page's lower panel nor
    // the tab strip's scroll buttons are there.
    void treeFollowsThePages()
    {
        auto window = support::shownWindow();
        const QString difference = support::goldenDifference(
            treeOf(window->form).join(u'\n') + u'\n', QStringLiteral("accessible-tree.txt"));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Whenever Qt asks for a widget's interface while the widget is being built, the tree is the
    // checked-in one and the list of results is a window; while a widget is being destroyed, no
    // interface of ours says it is valid, and reading it reads nothing of what is gone.
    void interfacesAskedWhileWidgetsAreBuiltAndDestroyed()
    {
        AskingAsQtDoes asking;
        {
            auto window = support::shownWindow();
            const QString difference = support::goldenDifference(
                treeOf(window->form).join(u'\n') + u'\n', QStringLiteral("accessible-tree.txt"));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            support::pressKey(window->form, Qt::CTRL | Qt::Key_H);
            QWidget *list = QApplication::activeWindow();
            QVERIFY(list && list != &window->form);
            QAccessibleInterface *listAccessible = QAccessible::queryAccessibleInterface(list);
            QCOMPARE(listAccessible->role(), QAccessible::Window);
            QCOMPARE(listAccessible->text(QAccessible::Name), list->windowTitle());
        }
        QCOMPARE(asking.validWhileDestroyed, QStringList {});
    }

    // The tree tells what a finished draw shows.
    void treeAfterADraw()
    {
        auto window = support::shownWindow({12, 34, 56, 789}, true);
        TForm1 &form = window->form;
        press(*form.Panel4);
        window->timers.advanceTo(10000);
        const QStringList tree = treeOf(form);
        for (const QString &line : {u"        image \"太陽の絵\""_s, u"        label \"1桁目 4\""_s,
                                    u"        label \"2桁目 2\""_s, u"        label \"大当たり\""_s,
                                    u"  label \"いい数字だね\""_s})
            QVERIFY2(tree.contains(line), qPrintable(line));
    }

    // A Start panel is a button that assistive technology can press: it starts the draw, and
    // while the draw has Start locked, pressing does nothing, as a click would.
    void startPanelIsAnAccessibleButton()
    {
        auto window = support::shownWindow();
        TForm1 &form = window->form;
        QAccessibleInterface *start = QAccessible::queryAccessibleInterface(form.Panel4);
        QCOMPARE(start->role(), QAccessible::Button);
        press(*form.Panel4);
        QVERIFY(form.Timer1->Enabled());
        QVERIFY(!form.Panel4->Enabled());
        QVERIFY(start->state().disabled);

        window->timers.advanceTo(150);
        form.DrawCounter = 7;
        press(*form.Panel4);
        QCOMPARE(form.DrawCounter, 7);
    }

    // Pressing a tab shows its page; the tabs' selected state follows the page shown, however it
    // was chosen.
    void tabsShowTheirPages()
    {
        auto window = support::shownWindow();
        TForm1 &form = window->form;
        QAccessibleInterface *tabs
            = QAccessible::queryAccessibleInterface(form.PageControl1)->child(0);
        QCOMPARE(tabs->role(), QAccessible::PageTabList);
        const std::vector<TTabSheet *> &pages = form.PageControl1->pages();
        QCOMPARE(tabs->childCount(), static_cast<int>(pages.size()));
        QAccessibleInterface *last = tabs->child(tabs->childCount() - 1);
        last->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form.PageControl1->ActivePage(), pages.back());
        QVERIFY(last->state().selected);
        QVERIFY(!tabs->child(0)->state().selected);

        form.PageControl1->SelectNextPage(true);
        QVERIFY(tabs->child(0)->state().selected);
        QCOMPARE(tabs->indexOfChild(tabs->child(0)), 0);
        QCOMPARE(tabs->child(1)->parent(), tabs);
    }

    // The close button is named by its caption without the access-key mark, and says its key.
    void closeButtonSaysItsKey()
    {
        TestWindow window;
        QAccessibleInterface *close = QAccessible::queryAccessibleInterface(window.form.BitBtn1);
        QCOMPARE(close->role(), QAccessible::Button);
        QCOMPARE(close->text(QAccessible::Name), u"閉じる(C)"_s);
        QCOMPARE(close->actionInterface()->keyBindingsForAction(
                     QAccessibleActionInterface::pressAction()),
                 QStringList {u"Alt+C"_s});
    }

    // Draws with the clock standing still, so that their digits are known: one notification with
    // the result in words for each draw that finishes, and nothing else worth saying (checkQuiet).
    // Each page's draw on its own, its page shown: what is told is the checked-in told-draws.txt,
    // one line per notification, "PAGE: WORDS", pages in order.
    void everyPagesDrawIsToldOnce()
    {
        // Long after the end of a draw (the three-digit page's picture blinking on after its
        // closing tick, say), in which nothing more is told.
        constexpr std::int64_t afterwardsMs = 20'000;
        const std::vector<support::PageDraw> draws = support::learnPageDraws();
        QString told;
        for (const support::PageDraw &draw : draws) {
            auto window = support::shownWindow({12, 34, 56, 789}, true);
            TForm1 &form = window->form;
            form.PageControl1->SetActivePage(
                dynamic_cast<TTabSheet *>(form.controlNamed(draw.page)));
            const std::vector<support::PageStarts> pages = support::pagesOf(form);
            const auto page = std::ranges::find_if(pages, [&](const support::PageStarts &page) {
                return page.page->Name() == draw.page;
            });
            QVERIFY(page != pages.end() && page->starts.size() == 1);
            EventLog log(*window);
            press(*page->starts.front());
            window->timers.advanceTo(draw.drawMs + afterwardsMs);
            for (const QString &words : log.announcements())
                told += QString::fromStdString(draw.page) + u": "_s + words + u'\n';
            checkQuiet(log, decorationOf(form), 1);
        }
        const QString difference
            = support::goldenDifference(told, QStringLiteral("told-draws.txt"));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Draws that meet other pages' draws, or follow one another, clock standing still: one
    // notification for each draw that finishes.
    void eachFinishedDrawIsAnnouncedOnce_data()
    {
        QTest::addColumn<QString>("page"); // shown during the draws
        QTest::addColumn<QStringList>("presses"); // "T Control": Start pressed at T
        QTest::addColumn<QStringList>("announcements");
        const QString two = u"ナンバーズ3 ミニの結果、1桁目 4、2桁目 2、大当たり、いい数字だね"_s;
        const QString four
            = u"ナンバーズ4の結果、1桁目 4、2桁目 4、3桁目 4、4桁目 4、大当たり、いい数字だね"_s;
        // A draw runs on while another page is shown, and is told all the same.
        QTest::newRow("page not shown")
            << "TabSheet1" << QStringList {"0 Panel9"} << QStringList {four};
        // Each draw is told anew, though its words are the same.
        QTest::newRow("draw again")
            << "TabSheet1" << QStringList {"0 Panel4", "12000 Panel4"} << QStringList {two, two};
        // The three-digit draw loses its count to the four-digit one and never finishes: only
        // the four-digit result is told.
        QTest::newRow("unfinished draw")
            << "TabSheet2" << QStringList {"0 Panel7", "500 Panel9"} << QStringList {four};
    }
    void eachFinishedDrawIsAnnouncedOnce()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, announcements);
        auto window = support::shownWindow({12, 34, 56, 789}, true);
        TForm1 &form = window->form;
        form.PageControl1->SetActivePage(
            dynamic_cast<TTabSheet *>(form.controlNamed(page.toStdString())));
        EventLog log(*window);
        for (const QString &step : presses) {
            const QStringList at = step.split(u' ');
            window->timers.advanceBefore(at[0].toInt());
            press(*form.controlNamed(at[1].toStdString()));
        }
        window->timers.advanceTo(30000);

        QCOMPARE(log.announcements(), announcements);
        checkQuiet(log, decorationOf(form), presses.size());
    }

    // A screen reader that keeps what it has read learns of everything shown or hidden: each show
    // and hide reaches the bridge with a change of the visible state just before it, about the
    // same object and in the same direction. A page's controls come and go with their page, a
    // finished result's "大当たり" and comment show, and decoration says nothing.
    void showAndHideChangeTheVisibleStateToo()
    {
        auto window = support::shownWindow({12, 34, 56, 789}, true);
        TForm1 &form = window->form;
        EventLog log(*window);
        form.PageControl1->SelectNextPage(true);
        press(*form.Panel7);
        window->timers.advanceTo(10000);

        QStringList shown, hidden;
        const QStringList decoration = decorationOf(form);
        QVERIFY(!decoration.isEmpty());
        for (std::size_t i = 0; i < log.events.size(); ++i) {
            const Event &event = log.events[i];
            QVERIFY2(!decoration.contains(event.source), qPrintable(event.source));
            if (event.type != QAccessible::ObjectShow && event.type != QAccessible::ObjectHide)
                continue;
            const bool show = event.type == QAccessible::ObjectShow;
            (show ? shown : hidden) << event.source;
            QVERIFY(i > 0);
            const Event &before = log.events[i - 1];
            QCOMPARE(before.type, QAccessible::InvalidEvent);
            QCOMPARE(before.source, event.source);
            QCOMPARE(before.role, event.role);
            QCOMPARE(before.visible, show);
        }
        for (const QString &control : {u"TabSheet1"_s, u"Panel3"_s, u"StaticText1"_s, u"Panel4"_s})
            QVERIFY2(hidden.contains(control), qPrintable(control));
        for (const QString &control : {u"TabSheet2"_s, u"Panel12"_s, u"StaticText35"_s, u"Panel7"_s,
                                       u"Label6"_s, u"Label5"_s})
            QVERIFY2(shown.contains(control), qPrintable(control));
        const int visibleChanges = static_cast<int>(
            std::count_if(log.events.begin(), log.events.end(), [](const Event &event) {
                return event.type == QAccessible::InvalidEvent;
            }));
        QCOMPARE(visibleChanges, shown.size() + hidden.size());
    }

    // Wherever the focus enters the tab strip or moves along it, it is reported on the current
    // tab, not on the list, so that a screen reader names the page; neither the list nor the page
    // control claims a focus of its own that nothing would report.
    void focusNamesTheCurrentTab_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("focused");
        const QStringList tabs = tabCaptions();
        const QString first = u"page tab "_s + tabs.front(), second = u"page tab "_s + tabs[1];
        QTest::newRow("at start") << QStringList {} << first;
        QTest::newRow("to the close button")
            << QStringList {u"Tab"_s} << u"push button 閉じる(C)"_s;
        QTest::newRow("back by Shift+Tab") << QStringList {u"Tab"_s, u"Shift+Tab"_s} << first;
        QTest::newRow("round by Tab") << QStringList {u"Tab"_s, u"Tab"_s} << first;
        QTest::newRow("Ctrl+Tab") << QStringList {u"Ctrl+Tab"_s} << second;
        QTest::newRow("Ctrl+Shift+Tab, round to the last page")
            << QStringList {u"Ctrl+Shift+Tab"_s} << u"page tab "_s + tabs.back();
        QTest::newRow("arrow") << QStringList {u"Right"_s} << second;
    }
    void focusNamesTheCurrentTab()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, focused);
        TestWindow window;
        EventLog log(window);
        window.form.Show();
        QApplication::processEvents();
        for (const QString &key : keys)
            support::pressKey(window.form, *support::keyNamed(key.toStdString()));
        QVERIFY(!log.of(QAccessible::Focus).isEmpty());
        QCOMPARE(log.of(QAccessible::Focus).last(), focused);

        QAccessibleInterface *pageControl
            = QAccessible::queryAccessibleInterface(window.form.PageControl1);
        QVERIFY(!pageControl->state().focused);
        QAccessibleInterface *tabs = pageControl->child(0);
        QVERIFY(!tabs->state().focused);
        const std::vector<TTabSheet *> &pages = window.form.PageControl1->pages();
        const auto current = std::ranges::find(pages, window.form.PageControl1->ActivePage());
        QCOMPARE(tabs->child(static_cast<int>(current - pages.begin()))->state().focused,
                 focused.startsWith(u"page tab"_s));
    }

    // Assistive technology that switches accessibility on after the window was activated (its
    // bridge connects late on a busy machine) hears the window's name, then where the focus is,
    // as it would had it listened from the start.
    void switchedOnLateNamesTheWindowThenTheFocus()
    {
        TestWindow window;
        window.form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        EventLog log(window);
        toolkit::reportWindowAndFocusWhenSwitchedOn(true);
        QTRY_VERIFY(!log.of(QAccessible::Focus).isEmpty());
        QCOMPARE(log.of(QAccessible::ForegroundChanged), QStringList {u"frame ポルミカ"_s});
        QCOMPARE(log.events.front().type, QAccessible::ForegroundChanged);
        QCOMPARE(log.of(QAccessible::Focus), QStringList {u"page tab "_s + tabCaptions().front()});
    }

    // A page shown while the focus is elsewhere (on the close button) leaves the focus there and
    // is told by its name; with the focus on the tabs, the focus tells it and nothing else does.
    // Either way the tab that loses the selection is reported as well as the one that gains it.
    void pageChangeAwayFromTheTabsIsTold_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("focus");
        QTest::newRow("focus on the close button")
            << QStringList {u"Tab"_s, u"Ctrl+Tab"_s} << QStringList {tabCaptions()[1]}
            << u"BitBtn1"_s;
        QTest::newRow("focus on the tabs")
            << QStringList {u"Ctrl+Tab"_s} << QStringList {} << u"PageControl1"_s;
    }
    void pageChangeAwayFromTheTabsIsTold()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, told);
        QFETCH(QString, focus);
        auto window = support::shownWindow();
        EventLog log(*window);
        for (const QString &key : keys)
            support::pressKey(window->form, *support::keyNamed(key.toStdString()));
        const std::vector<TTabSheet *> &pages = window->form.PageControl1->pages();
        QCOMPARE(window->form.PageControl1->ActivePage(), pages[1]);
        QCOMPARE(QString::fromStdString(support::focusedControl(window->form)), focus);
        QCOMPARE(log.announcements(), told);
        QCOMPARE(log.of(QAccessible::Selection),
                 (QStringList {u"page tab "_s + pages[1]->Caption(),
                               u"page tab "_s + pages[0]->Caption()}));
    }

    // The key that starts a draw is found where each kind of user looks: as the accelerator of
    // the Start button's action (AT-SPI's third field, which screen readers speak), in the
    // description of the page's tab, and in the Start panel's tooltip. The tab's description
    // tells the window's own keys too, after the page's.
    void startKeyIsTold_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("start");
        TestWindow window;
        const std::vector<support::PageStarts> pages = support::pagesOf(window.form);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            for (const toolkit::TControl *start : pages[page].starts)
                QTest::newRow(start->Name().c_str())
                    << static_cast<int>(page) << QString::fromStdString(start->Name());
        }
    }
    void startKeyIsTold()
    {
        QFETCH(int, page);
        QFETCH(QString, start);
        TestWindow window;
        toolkit::TControl &control = *window.form.controlNamed(start.toStdString());
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(&control.widget());
        QCOMPARE(button->actionInterface()->keyBindingsForAction(
                     QAccessibleActionInterface::pressAction()),
                 (QStringList {QString(), QString(), u"Alt+S"_s}));
        QCOMPARE(control.widget().toolTip(), u"Alt+S でスタート"_s);
        QAccessibleInterface *tabs
            = QAccessible::queryAccessibleInterface(window.form.PageControl1)->child(0);
        QCOMPARE(tabs->child(page)->text(QAccessible::Description),
                 u"Alt+S でスタート、Ctrl+H でこれまでの結果を表示"_s);
    }

    // The Copy key tells what it copied, every place of the result kept; a result with a box left
    // empty is copied with "-" there and heard place by place, "空欄" for the empty one. The list
    // of results tells its copy too. A key that cannot act says why: the Copy key with no
    // finished result on the page, the Start key while the page's draw runs or after it stopped
    // unfinished, Ctrl+C in an empty list.
    void copyingIsTold_data()
    {
        QTest::addColumn<bool>("clockFrozen"); // at 12:34:56.789, or running from it
        QTest::addColumn<QStringList>("steps"); // "T Control" presses Start, "T Key" a key
        QTest::addColumn<QStringList>("announcements");
        const QString nothingToCopy = u"コピーする結果がまだありません"_s;
        QTest::newRow("undisturbed")
            << true << QStringList {"0 Ctrl+C", "0 Panel4", "5000 Ctrl+C", "10000 Ctrl+C"}
            << QStringList {nothingToCopy, nothingToCopy,
                            u"ナンバーズ3 ミニの結果、1桁目 4、2桁目 2、大当たり、いい数字だね"_s,
                            u"42 をコピーしました"_s};
        // The draws of copy-result-with-empty-boxes.scn: the four-digit draw takes the
        // three-digit page's second count, and the three-digit draw the four-digit page's first
        // and third.
        QTest::newRow("boxes left empty")
            << false << QStringList {"0 Ctrl+Tab",  "0 Panel7",      "2500 Panel9",
                                     "6001 Ctrl+C", "6501 Ctrl+Tab", "6501 Ctrl+C"}
            << QStringList {
                   u"ナンバーズ3の結果、1桁目 6、2桁目 空欄、3桁目 7、大当たり、バッチリだね"_s,
                   u"1桁目 6、2桁目 空欄、3桁目 7 をコピーしました"_s,
                   u"ナンバーズ4の結果、1桁目 空欄、2桁目 6、3桁目 空欄、4桁目 4、大当たり、いい数字だね"_s,
                   u"1桁目 空欄、2桁目 6、3桁目 空欄、4桁目 4 をコピーしました"_s};
        // With the list of results open (and the keys going to it), a finished draw is told once,
        // by the window, and its row in the list says nothing of its own; the list tells its copy.
        QTest::newRow("list of results open")
            << true << QStringList {"0 Ctrl+H",     "0 Ctrl+C",     "0 Escape",     "0 Panel4",
                                    "10000 Ctrl+H", "10500 Panel4", "20500 Ctrl+A", "20500 Ctrl+C"}
            << QStringList {u"コピーする行がありません"_s,
                            u"ナンバーズ3 ミニの結果、1桁目 4、2桁目 2、大当たり、いい数字だね"_s,
                            u"ナンバーズ3 ミニの結果、1桁目 4、2桁目 2、大当たり、いい数字だね"_s,
                            u"2行をコピーしました"_s};
        // The draws of result-rewritten.scn: the four-digit draw rewrites the finished
        // three-digit result's second box, and the result is told again as the page shows it
        // (the comment hidden by the four-digit Start).
        QTest::newRow("result rewritten")
            << false << QStringList {"0 Ctrl+Tab", "0 Panel7", "10000 Panel9", "12001 Ctrl+C"}
            << QStringList {
                   u"ナンバーズ3の結果、1桁目 6、2桁目 7、3桁目 9、大当たり、こりゃいいよ"_s,
                   u"ナンバーズ3の結果、1桁目 6、2桁目 0、3桁目 9、大当たり"_s,
                   u"609 をコピーしました"_s};
        // The draws of three-and-four-digit.scn: the three-digit draw stops for good at 6000 with
        // Start locked, and the four-digit one runs on.
        QTest::newRow("start locked")
            << false << QStringList {"0 Ctrl+Tab", "0 Panel7",      "500 Panel9", "1000 Alt+S",
                                     "7000 Alt+S", "7000 Ctrl+Tab", "7000 Alt+S"}
            << QStringList {u"抽選中のためスタートできません"_s,
                            u"抽選が途中で止まったため、スタートできません"_s,
                            u"抽選中のためスタートできません"_s};
    }
    void copyingIsTold()
    {
        QFETCH(bool, clockFrozen);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, announcements);
        auto window = support::shownWindow({12, 34, 56, 789}, clockFrozen);
        EventLog log(*window);
        for (const QString &step : steps) {
            const QStringList at = step.split(u' ');
            window->timers.advanceTo(at[0].toInt());
            if (const auto key = support::keyNamed(at[1].toStdString()))
                support::pressKey(window->form, *key);
            else
                press(*window->form.controlNamed(at[1].toStdString()));
        }
        QCOMPARE(log.announcements(), announcements);
    }

    // A finishing tick that fails part way (the system refuses a timer) still tells what the
    // window shows, before its error box: here the result without the comment, which the failure
    // kept hidden.
    void aFailingFinishTellsWhatShows()
    {
        auto window = support::shownWindow({12, 34, 56, 789}, true);
        EventLog log(*window);
        press(*window->form.Panel4);
        window->timers.advanceBefore(10000);
        window->timers.setRefusing(true);
        window->timers.advanceTo(10000);
        QCOMPARE(window->errorBox.count, 1);
        QCOMPARE(log.announcements(),
                 QStringList {u"ナンバーズ3 ミニの結果、1桁目 4、2桁目 2、大当たり"_s});
        QCOMPARE(log.events.back().role, QAccessible::Notification);
        QCOMPARE(log.events.back().errorsShown, 0);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
