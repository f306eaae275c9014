// The toolkit's promises to the program: setters that change nothing do nothing, timers keep
// their rules on virtual time, windowed controls lie above graphic ones, a disabled panel looks
// the same, a failing handler is reported and skipped, not fatal, bitmaps keep their thin lines
// when drawn smaller, the close button shows its state, a caption's access-key mark is read one
// way everywhere, a page's tab tells every key of the page, and Qt's accessors of what a control
// stores are out of reach from outside it.

#include "tests/support/palettes.h"
#include "tests/support/recording_error_box.h"
#include "tests/support/user_input.h"
#include "tests/support/virtual_time.h"
#include "toolkit/access_key.h"
#include "toolkit/failure.h"
#include "toolkit/layout.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <tuple>
#include <type_traits>

using namespace toolkit;
using namespace Qt::StringLiterals;
using enum TColor;
using support::darkDesktop;
using support::desktopPalette;
using support::lightDesktop;
using support::RecordingErrorBox;
using support::VirtualTimerService;

namespace {

// Counts the events of one type that reach a widget.
class EventCounter final : public QObject {
public:
    EventCounter(QWidget &widget, QEvent::Type type) : type_(type)
    {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }
    int count = 0;

private:
    QEvent::Type type_;
};

// Qt's accessors of what every control stores (place and size, visibility, enabling, caption,
// font, cursor, repainting, name), and those of a button's caption and click: each probe can be
// called with a widget only where the caller may use that accessor.
constexpr auto widgetTwins = std::tuple {
    [](auto &w) -> decltype(w.x(), void()) {},
    [](auto &w) -> decltype(w.y(), void()) {},
    [](auto &w) -> decltype(w.width(), void()) {},
    [](auto &w) -> decltype(w.height(), void()) {},
    [](auto &w) -> decltype(w.pos(), void()) {},
    [](auto &w) -> decltype(w.size(), void()) {},
    [](auto &w) -> decltype(w.geometry(), void()) {},
    [](auto &w) -> decltype(w.move(0, 0), void()) {},
    [](auto &w) -> decltype(w.resize(1, 1), void()) {},
    [](auto &w) -> decltype(w.setGeometry(0, 0, 1, 1), void()) {},
    [](auto &w) -> decltype(w.isVisible(), void()) {},
    [](auto &w) -> decltype(w.isHidden(), void()) {},
    [](auto &w) -> decltype(w.setVisible(true), void()) {},
    [](auto &w) -> decltype(w.setHidden(true), void()) {},
    [](auto &w) -> decltype(w.show(), void()) {},
    [](auto &w) -> decltype(w.showMaximized(), void()) {},
    [](auto &w) -> decltype(w.showMinimized(), void()) {},
    [](auto &w) -> decltype(w.showNormal(), void()) {},
    [](auto &w) -> decltype(w.showFullScreen(), void()) {},
    [](auto &w) -> decltype(w.hide(), void()) {},
    [](auto &w) -> decltype(w.isEnabled(), void()) {},
    [](auto &w) -> decltype(w.setEnabled(true), void()) {},
    [](auto &w) -> decltype(w.setDisabled(true), void()) {},
    [](auto &w) -> decltype(w.windowTitle(), void()) {},
    [](auto &w) -> decltype(w.setWindowTitle(QString()), void()) {},
    [](auto &w) -> decltype(w.font(), void()) {},
    [](auto &w) -> decltype(w.setFont(QFont()), void()) {},
    [](auto &w) -> decltype(w.cursor(), void()) {},
    [](auto &w) -> decltype(w.setCursor(QCursor()), void()) {},
    [](auto &w) -> decltype(w.unsetCursor(), void()) {},
    [](auto &w) -> decltype(w.update(), void()) {},
    [](auto &w) -> decltype(w.repaint(), void()) {},
    [](auto &w) -> decltype(w.objectName(), void()) {},
    [](auto &w) -> decltype(w.setObjectName(QString()), void()) {},
};
constexpr auto buttonTwins = std::tuple {
    [](auto &w) -> decltype(w.text(), void()) {},
    [](auto &w) -> decltype(w.setText(QString()), void()) {},
    [](auto &w) -> decltype(w.click(), void()) {},
    [](auto &w) -> decltype(w.animateClick(), void()) {},
};

template<class Widget, class Probes> constexpr bool reachesEvery(const Probes &probes)
{
    return std::apply(
        [](auto... probe) { return (std::is_invocable_v<decltype(probe), Widget &> && ...); },
        probes);
}
template<class Widget, class Probes> constexpr bool reachesAny(const Probes &probes)
{
    return std::apply(
        [](auto... probe) { return (std::is_invocable_v<decltype(probe), Widget &> || ...); },
        probes);
}

// Whether any of the control classes a layout row can build reaches a probe.
template<class Slot> struct SlotControl;
template<class Control, class Form> struct SlotControl<Control * Form::*> {
    using type = Control;
};
template<class... Slots>
constexpr bool someControlReaches(std::type_identity<std::variant<Slots...>>, const auto &probes)
{
    return (reachesAny<typename SlotControl<Slots>::type>(probes) || ...);
}

// The probes reach Qt's own classes, so that the checks below can fail; none reaches the window or
// any control class of the layout: code outside a control, a page's handler say, cannot change or
// read its widget behind the stored values' back. The one door to Qt stays open.
static_assert(reachesEvery<QScrollArea>(widgetTwins) && reachesEvery<QPushButton>(buttonTwins));
static_assert(!reachesAny<TForm>(widgetTwins));
static_assert(!someControlReaches(std::type_identity<ControlSlot<TForm>>(), widgetTwins));
static_assert(!someControlReaches(std::type_identity<ControlSlot<TForm>>(), buttonTwins));
static_assert(reachesEvery<decltype(std::declval<TPanel &>().widget())>(widgetTwins));

// A small window with a panel, a label and a picture on the virtual timer service.
struct Fixture {
    Fixture()
        : form(ControlInit {.name = "Form", .bounds = {0, 0, 300, 200}, .color = clOlive},
               FormSettings {.className = "TTestForm"}, timers, errorBox)
    {
        panel = new TPanel(
            form, {.name = "Panel", .bounds = {10, 10, 120, 60}, .color = clAqua, .caption = "Go"},
            {});
        label = new TLabel(form, {.name = "Label", .bounds = {150, 10, 0, 0}, .caption = "ab"},
                           {.transparent = true});
        image = new TImage(form, {.name = "Image", .bounds = {150, 60, 40, 40}},
                           {.picture = ":/assets/dove.svg", .stretch = true});
        for (TControl *control : {static_cast<TControl *>(panel), static_cast<TControl *>(label),
                                  static_cast<TControl *>(image)})
            form.adopt(*control);
        form.Show();
        QApplication::processEvents();
    }

    VirtualTimerService timers;
    RecordingErrorBox errorBox;
    TForm form;
    TPanel *panel;
    TLabel *label;
    TImage *image;
};

// A window with five places and a hidden label that stands for their result, as `row` says
// (by default, the five places in order), and what it tells of the result: "CHANGE TEXT / HEARD"
// for each change.
struct ResultFixture {
    static constexpr auto names
        = std::to_array<std::string_view>({"Place1", "Place2", "Place3", "Place4", "Place5"});
    static constexpr auto labels = std::to_array<std::string_view>({"P1", "P2", "P3", "P4", "P5"});

    explicit ResultFixture(const ResultInit &row = {.places = names})
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            places.push_back(
                new TStaticText(form,
                                {.name = names[i],
                                 .bounds = {10 + 50 * int(i), 10, 40, 40},
                                 .accessible = {.label = labels[i], .emptyText = "blank"}},
                                {}));
            form.adopt(*places.back());
        }
        result = new TLabel(
            form, {.name = "Result", .bounds = {10, 100, 0, 0}, .visible = false, .result = row},
            {});
        form.adopt(*result);
        form.results().listen([this](ResultChange change, const ShownResult &shown) {
            static constexpr auto changes = std::to_array({"Appeared", "Changed", "Ended"});
            QVERIFY(shown.trigger == result);
            told << QString::fromLatin1(changes.at(std::size_t(change))) + u' ' + shown.text
                    + QStringLiteral(" / ") + shown.spoken;
        });
        form.finishLayout();
        form.Show();
        QApplication::processEvents();
    }

    VirtualTimerService timers;
    RecordingErrorBox errorBox;
    TForm form {ControlInit {.name = "Form", .bounds = {0, 0, 400, 200}},
                FormSettings {.className = "TTestForm", .emptyPlaceMark = "_"}, timers, errorBox};
    std::vector<TStaticText *> places; // owned by the form
    TLabel *result = nullptr;
    QStringList told;
};

} // namespace

class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    // Setting a property to its value sends nothing to the widget; a new value does.
    void settersDoNothingWhenUnchanged_data()
    {
        QTest::addColumn<int>("setter");
        QTest::newRow("Color") << 0;
        QTest::newRow("Caption") << 1;
        QTest::newRow("Left") << 2;
        QTest::newRow("Top") << 3;
        QTest::newRow("Visible") << 4;
        QTest::newRow("Enabled") << 5;
    }
    void settersDoNothingWhenUnchanged()
    {
        QFETCH(int, setter);
        Fixture fixture;
        TPanel &panel = *fixture.panel;
        const struct {
            QEvent::Type event;
            std::function<void()> same, changed;
        } setters[] = {
            {QEvent::Paint, [&] { panel.SetColor(clAqua); }, [&] { panel.SetColor(clRed); }},
            {QEvent::Paint, [&] { panel.SetCaption("Go"); }, [&] { panel.SetCaption("Stop"); }},
            {QEvent::Move, [&] { panel.SetLeft(10); }, [&] { panel.SetLeft(11); }},
            {QEvent::Move, [&] { panel.SetTop(10); }, [&] { panel.SetTop(12); }},
            {QEvent::Hide, [&] { panel.SetVisible(true); }, [&] { panel.SetVisible(false); }},
            {QEvent::EnabledChange, [&] { panel.SetEnabled(true); },
             [&] { panel.SetEnabled(false); }},
        };
        EventCounter counter(panel, setters[setter].event);
        setters[setter].same();
        QApplication::processEvents();
        QCOMPARE(counter.count, 0);
        setters[setter].changed();
        QApplication::processEvents();
        QVERIFY(counter.count > 0);
    }

    // Enabling starts a fresh period; enabling a running timer or stopping a stopped one changes
    // nothing; a timer stopped by an earlier tick of the same millisecond does not tick.
    void timerRules()
    {
        VirtualTimerService service;
        std::vector<std::string> log;
        const auto record = [&](TTimer &timer) {
            timer.OnTimer
                = [&] { log.push_back(timer.Name() + "@" + std::to_string(service.now())); };
        };
        TTimer slow("slow", 200, 1, service), fast("fast", 100, 2, service),
            twin("twin", 100, 3, service);
        record(slow);
        record(fast);
        record(twin);

        service.advanceTo(250);
        slow.SetEnabled(true); // first tick at 450
        service.advanceTo(300);
        slow.SetEnabled(true); // running: unchanged
        fast.SetEnabled(false); // stopped: unchanged
        fast.SetEnabled(true); // 400, 500, ...
        twin.SetEnabled(true); // 400, 500, ...
        service.advanceTo(650);
        QCOMPARE(log,
                 (std::vector<std::string> {"fast@400", "twin@400", "slow@450", "fast@500",
                                            "twin@500", "fast@600", "twin@600", "slow@650"}));

        // At 700 "fast" runs first and stops "twin", due at the same moment.
        log.clear();
        fast.OnTimer = [&] {
            log.push_back("fast@" + std::to_string(service.now()));
            twin.SetEnabled(false);
        };
        service.advanceTo(700);
        QCOMPARE(log, (std::vector<std::string> {"fast@700"}));

        // A timer restarted by its own tick counts its new period from that tick.
        log.clear();
        slow.OnTimer = [&] {
            log.push_back("slow@" + std::to_string(service.now()));
            slow.SetEnabled(false);
            slow.SetEnabled(true);
        };
        fast.SetEnabled(false);
        service.advanceTo(1300);
        QCOMPARE(log, (std::vector<std::string> {"slow@850", "slow@1050", "slow@1250"}));
    }

    // A refused timer fails with the platform's message, stays stopped, and can be enabled later.
    void refusedTimerFails()
    {
        VirtualTimerService service;
        TTimer timer("timer", 100, 1, service);
        int ticks = 0;
        timer.OnTimer = [&] { ++ticks; };
        service.setRefusing(true);
        try {
            timer.SetEnabled(true);
            QFAIL("no failure");
        } catch (const EFailure &failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("ﾀｲﾏｰを取得できません"));
        }
        QVERIFY(!timer.Enabled());
        service.advanceTo(500);
        QCOMPARE(ticks, 0);
        service.setRefusing(false);
        timer.SetEnabled(true);
        service.advanceTo(800);
        QCOMPARE(ticks, 3);
    }

    // A failure skips the rest of the handler, keeps what it changed, shows one error box, and
    // the next handler runs as usual.
    void dispatchReportsFailures()
    {
        Fixture fixture;
        VirtualTimerService &service = fixture.timers;
        TTimer timer("timer", 100, 1, service);
        timer.OnTimer = [] {};
        service.setRefusing(true);
        fixture.form.dispatcher().run([&] {
            fixture.panel->SetCaption("first");
            timer.SetEnabled(true);
            fixture.panel->SetCaption("second");
        });
        QCOMPARE(fixture.panel->Caption(), QStringLiteral("first"));
        QCOMPARE(fixture.errorBox.count, 1);
        QCOMPARE(fixture.errorBox.lastText, QStringLiteral("ﾀｲﾏｰを取得できません."));
        fixture.form.dispatcher().run([&] { fixture.panel->SetCaption("third"); });
        QCOMPARE(fixture.panel->Caption(), QStringLiteral("third"));
        QCOMPARE(fixture.errorBox.count, 1);
    }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("ends in a letter") << "ﾀｲﾏｰを取得できません"
                                          << "ﾀｲﾏｰを取得できません.";
        QTest::newRow("ends in a dot") << "Done."
                                       << "Done.";
        QTest::newRow("ends before the dot") << "Stop!"
                                             << "Stop!";
        QTest::newRow("ends in a hyphen") << "a-"
                                          << "a-";
        QTest::newRow("ends in a space") << "trailing "
                                         << "trailing ";
        QTest::newRow("ends after the dot") << "Why?"
                                            << "Why?.";
        QTest::newRow("ends in a slash") << "a/"
                                         << "a/.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(toolkit::errorBoxText(message), text);
    }

    // Each stored face goes to the first of its stand-ins installed, in the form that matches
    // it, else to any family with Japanese; any other name stays as it is.
    void storedFacesResolve_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("japanese");
        QTest::addColumn<QString>("expected"); // empty: no family
        const QString proportional = QStringLiteral("ＭＳ Ｐゴシック");
        const QString fixed = QStringLiteral("ＭＳ ゴシック");
        const QStringList all {"DejaVu Sans",      "TakaoPGothic", "VL PGothic",
                               "Noto Sans CJK JP", "IPAPGothic",   "IPAGothic",
                               "VL Gothic",        "TakaoGothic",  "Noto Sans Mono CJK JP"};
        QTest::newRow("IPA first") << proportional << all << all.mid(1) << "IPAPGothic";
        QTest::newRow("IPA, fixed-pitch") << fixed << all << all.mid(1) << "IPAGothic";
        QTest::newRow("Noto without IPA")
            << proportional << QStringList {"TakaoPGothic", "Noto Sans CJK JP", "VL PGothic"}
            << QStringList {} << "Noto Sans CJK JP";
        QTest::newRow("Noto, fixed-pitch")
            << fixed << QStringList {"Noto Sans CJK JP", "Noto Sans Mono CJK JP"} << QStringList {}
            << "Noto Sans Mono CJK JP";
        QTest::newRow("VL before Takao")
            << proportional << QStringList {"TakaoPGothic", "VL PGothic"} << QStringList {}
            << "VL PGothic";
        QTest::newRow("names in any case")
            << fixed << QStringList {"takaogothic"} << QStringList {} << "TakaoGothic";
        QTest::newRow("any Japanese family")
            << proportional << QStringList {"DejaVu Sans", "Sazanami Gothic"}
            << QStringList {"Sazanami Gothic"} << "Sazanami Gothic";
        QTest::newRow("no Japanese family")
            << proportional << QStringList {"DejaVu Sans"} << QStringList {} << QString();
        QTest::newRow("another name") << "DejaVu Serif" << all << all << "DejaVu Serif";
    }
    void storedFacesResolve()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, installed);
        QFETCH(QStringList, japanese);
        QFETCH(QString, expected);
        const QByteArray name = stored.toUtf8();
        const std::optional<QString> family = toolkit::resolveFace(
            std::string_view(name.constData(), name.size()), installed, japanese);
        QCOMPARE(family.value_or(QString()), expected);
    }

    // The button face and its shades come from the desktop only as a set whose text reads well
    // on the face and whose edges stand out from it; otherwise from the light defaults.
    void systemColorsKeepEdgesVisible_data()
    {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<bool>("fromDesktop");
        QTest::newRow("light") << lightDesktop() << true;
        QTest::newRow("dark, faint shades") << darkDesktop() << false;
        QTest::newRow("dark, clear shades")
            << desktopPalette("#ffffff", "#505050", "#909090", "#606060", "#202020", "#000000")
            << true;
        QTest::newRow("faint text on the face")
            << desktopPalette("#a0a0a0", "#efefef", "#ffffff", "#cacaca", "#9f9f9f", "#767676")
            << false;
        QTest::newRow("shades the wrong way round")
            << desktopPalette("#000000", "#efefef", "#767676", "#cacaca", "#ffffff", "#ffffff")
            << false;
    }
    void systemColorsKeepEdgesVisible()
    {
        QFETCH(QPalette, desktop);
        QFETCH(bool, fromDesktop);
        const SystemColors colors = systemColors(desktop);
        const QPalette expected = fromDesktop ? desktop : lightDesktop();
        QCOMPARE(colors.btnFace, expected.color(QPalette::Button));
        QCOMPARE(colors.highlight, expected.color(QPalette::Light));
        QCOMPARE(colors.light, expected.color(QPalette::Midlight));
        QCOMPARE(colors.shadow, expected.color(QPalette::Dark));
        QCOMPARE(colors.darkShadow, expected.color(QPalette::Shadow));
        QCOMPARE(colors.windowText, desktop.color(QPalette::WindowText));
    }

    // Window text keeps the desktop's colour where it reads well on the background, and is
    // black, the light default, where it would not.
    void windowTextStaysReadable_data()
    {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<TColor>("background");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("light on lime") << lightDesktop() << clLime << QColor(Qt::black);
        QTest::newRow("dark on lime") << darkDesktop() << clLime << QColor(Qt::black);
        QTest::newRow("dark on red") << darkDesktop() << clRed << QColor(Qt::black);
        QTest::newRow("dark on fuchsia") << darkDesktop() << clFuchsia << QColor(Qt::black);
        QTest::newRow("dark on blue") << darkDesktop() << clBlue << QColor("#f0f0f0");
        QTest::newRow("dark on teal, where neither reads well")
            << darkDesktop() << clTeal << QColor(Qt::black);
    }
    void windowTextStaysReadable()
    {
        QFETCH(QPalette, desktop);
        QFETCH(TColor, background);
        QFETCH(QColor, expected);
        const support::ApplicationPalette onTheDesktop(desktop);
        QCOMPARE(textColor(clWindowText, toQColor(background)), expected);
        QCOMPARE(textColor(clGreen, toQColor(background)), toQColor(clGreen)); // fixed colours stay
    }

    void taskbarTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/local/bin/porumika"
                               << "porumika";
        QTest::newRow("upper case with extension") << "/opt/PORUMIKA.EXE"
                                                   << "Porumika";
        QTest::newRow("cut at the first dot") << "/x/My.App.exe"
                                              << "My";
        QTest::newRow("accented") << "/a/ÉCOLE.bin"
                                  << "École";
        QTest::newRow("only an extension") << "/a/.hidden"
                                           << "";
    }
    void taskbarTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(toolkit::taskbarTitle(path), title);
    }

    // Graphic controls lie beneath the windowed controls of their parent, in creation order
    // among themselves, whenever they were created.
    void windowedControlsLieAboveGraphicOnes()
    {
        Fixture fixture;
        auto *late = new TLabel(fixture.form,
                                {.name = "Late", .bounds = {20, 20, 0, 0}, .caption = "x"}, {});
        QWidget &surface = fixture.form.childSurface();
        std::vector<QObject *> order(surface.children().begin(), surface.children().end());
        QCOMPARE(order,
                 (std::vector<QObject *> {fixture.label, fixture.image, late, fixture.panel}));
        QCOMPARE(surface.childAt(25, 25), fixture.panel);
    }

    // A page's tab tells assistive technology the shortcut of every control on the page, each as
    // that control's tooltip says it, as the window joins a spoken list; a page without one,
    // nothing.
    void tabTellsEveryKeyOfItsPage()
    {
        VirtualTimerService timers;
        RecordingErrorBox errorBox;
        TForm form(ControlInit {.name = "Form", .bounds = {0, 0, 400, 300}},
                   FormSettings {.className = "TTestForm",
                                 .listSeparator = " / ",
                                 .shortcutHint = "%1 for %2"},
                   timers, errorBox);
        auto *pages = new TPageControl(form, {.name = "Pages", .bounds = {0, 0, 300, 200}}, {});
        auto *keyed = new TTabSheet(*pages, {.name = "Keyed", .caption = "Keyed"});
        auto *plain = new TTabSheet(*pages, {.name = "Plain", .caption = "Plain"});
        auto *go = new TPanel(
            *keyed, {.name = "Go", .bounds = {0, 0, 50, 20}, .caption = "Go", .shortcut = "Alt+G"},
            {});
        auto *box = new TPanel(*keyed, {.name = "Box", .bounds = {0, 30, 100, 60}}, {});
        auto *stop = new TPanel(
            *box, {.name = "Stop", .bounds = {0, 0, 50, 20}, .caption = "Stop", .shortcut = "F4"},
            {});
        auto *idle = new TPanel(*plain, {.name = "Idle", .caption = "Idle"}, {});
        for (TControl *control :
             std::initializer_list<TControl *> {pages, keyed, plain, go, box, stop, idle})
            form.adopt(*control);
        form.finishLayout();
        QCOMPARE(pages->tabDescription(0), u"Alt+G for Go / F4 for Stop"_s);
        QCOMPARE(pages->tabDescription(1), QString());
    }

    // A disabled panel paints exactly as an enabled one and ignores clicks.
    void disabledPanelLooksTheSame()
    {
        Fixture fixture;
        TPanel &panel = *fixture.panel;
        int clicks = 0;
        panel.OnClick = [&] { ++clicks; };
        const QImage enabled = panel.grab().toImage();
        QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.rect().center());
        QCOMPARE(clicks, 1);
        panel.SetEnabled(false);
        QCOMPARE(panel.grab().toImage(), enabled);
        QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.rect().center());
        QCOMPARE(clicks, 1);
    }

    // A label sizes itself to its caption with its left edge fixed.
    void labelFitsItsCaption()
    {
        Fixture fixture;
        TLabel &label = *fixture.label;
        const int shortWidth = label.Width();
        label.SetCaption("a longer caption");
        QVERIFY(label.Width() > shortWidth);
        QCOMPARE(label.Left(), 150);
        label.SetCaption("ab");
        QCOMPARE(label.Width(), shortWidth);
    }

    // Update paints the picture before it returns; other changes wait for the next repaint.
    void imageUpdatePaintsAtOnce()
    {
        Fixture fixture;
        TImage &image = *fixture.image;
        EventCounter paints(image, QEvent::Paint);
        image.SetLeft(170);
        QCOMPARE(paints.count, 0);
        image.Update();
        QCOMPARE(paints.count, 1);
    }

    // A bitmap drawn smaller averages the pixels each drawn pixel covers, so that its thin lines
    // do not drop out: one-pixel black lines every four pixels, drawn a quarter as wide, are grey.
    void bitmapDrawnSmallerKeepsThinLines()
    {
        QTemporaryDir dir;
        QImage lines(40, 4, QImage::Format_RGB32);
        lines.fill(Qt::white);
        for (int x = 0; x < lines.width(); x += 4) {
            for (int y = 0; y < lines.height(); ++y)
                lines.setPixel(x, y, qRgb(0, 0, 0));
        }
        const QString path = dir.filePath(QStringLiteral("lines.png"));
        QVERIFY(lines.save(path));
        TPicture picture(path);
        QImage drawn(10, 4, QImage::Format_RGB32);
        drawn.fill(Qt::red);
        QPainter painter(&drawn);
        picture.draw(painter, drawn.rect(), false, 1);
        painter.end();
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const int grey = qGray(drawn.pixel(x, y)); // three white pixels and one black
                QVERIFY2(grey > 170 && grey < 210, qPrintable(QString::number(grey)));
            }
        }
    }

    // The close button is lit from the top left, sunken while pressed, shows a dotted rectangle
    // while it has the focus, and greys its glyph while disabled.
    void closeButtonShowsItsState()
    {
        Fixture fixture;
        auto *button = new TBitBtn(
            fixture.form, {.name = "Close", .bounds = {150, 110, 113, 57}, .caption = "閉じる(&C)"},
            {.kind = TBitBtnKind::bkClose});
        fixture.form.adopt(*button);
        button->widget().show(); // made after the window was shown
        QApplication::processEvents();
        const auto lightness = [](const QImage &image, int x) {
            return QColor(image.pixel(x, image.height() / 2)).lightness();
        };
        const int right = button->Width() - 1;
        const QImage up = button->grab().toImage();
        QVERIFY(lightness(up, 0) > lightness(up, right));
        button->setDown(true);
        const QImage down = button->grab().toImage();
        QVERIFY(lightness(down, 0) < lightness(down, right));
        button->setDown(false);

        button->setFocus();
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        const int focusTop = 4;
        std::vector<bool> dotted;
        for (int x = focusTop; x < button->Width() - focusTop; ++x)
            dotted.push_back(focused.pixel(x, focusTop) != up.pixel(x, focusTop));
        QVERIFY(std::count(dotted.begin(), dotted.end(), true) >= int(dotted.size()) / 2);
        QVERIFY(
            std::adjacent_find(dotted.begin(), dotted.end(), [](bool a, bool b) { return a && b; })
            == dotted.end());

        // The glyph's colours (the green lamp, the brown door) give way to greys.
        const auto glyphPixels = [&](const QImage &image, auto predicate) {
            const QRect glyph = button->glyphRect();
            int count = 0;
            for (int y = glyph.top(); y <= glyph.bottom(); ++y) {
                for (int x = glyph.left(); x <= glyph.right(); ++x)
                    count += predicate(QColor(image.pixel(x, y)));
            }
            return count;
        };
        const auto colourful = [](const QColor &c) { return c.hsvSaturation() > 80; };
        const QColor face = up.pixel(button->glyphRect().topLeft() - QPoint(1, 0));
        const auto drawn = [&](const QColor &c) { return c != face; };
        QVERIFY(glyphPixels(up, colourful) > 20);
        button->SetEnabled(false);
        const QImage disabled = button->grab().toImage();
        QCOMPARE(glyphPixels(disabled, colourful), 0);
        QVERIFY(glyphPixels(disabled, drawn) > glyphPixels(up, drawn) / 3);
    }

    // A caption's "&" is read as Qt reads it where it draws with Qt::TextShowMnemonic: the caption
    // as shown is what Qt draws (here without the underline), and the access key is the marked
    // character.
    void accessKeyMarks_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("key");
        QTest::newRow("marked") << u"閉じる(&C)"_s << u"閉じる(C)"_s << int(Qt::Key_C);
        QTest::newRow("lower case") << u"&close"_s << u"close"_s << int(Qt::Key_C);
        QTest::newRow("doubled") << u"A&&B"_s << u"A&B"_s << 0;
        QTest::newRow("doubled, then marked") << u"&&&x"_s << u"&x"_s << int(Qt::Key_X);
        QTest::newRow("at the end") << u"Save&"_s << u"Save"_s << 0;
        QTest::newRow("doubled at the end") << u"A&&"_s << u"A&"_s << 0;
        QTest::newRow("unmarked") << u"Go"_s << u"Go"_s << 0;
    }
    void accessKeyMarks()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(int, key);
        QCOMPARE(shownCaption(caption), shown);
        QCOMPARE(int(accessKey(caption)), key);
        const auto drawn = [](const QString &text, int flags) {
            QImage image(200, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter | flags, text);
            return image;
        };
        QCOMPARE(drawn(caption, Qt::TextHideMnemonic), drawn(shown, 0));
    }

    // A result's text has one piece per control its row names, in order: the caption, or the
    // window's mark while the caption is empty, however many places there are; with a place left
    // empty it is heard place by place, so that the mark is never read aloud. The Copy key copies
    // the text once a handler has shown the result, and nothing while no result is on show.
    void resultTextKeepsEveryPlace_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("heard");
        QTest::newRow("all filled") << QStringList {"1", "9", "7", "4", "0"} << "19740"
                                    << "19740";
        QTest::newRow("inner and outer left empty") << QStringList {"", "6", "", "4", ""} << "_6_4_"
                                                    << "P1 blank, P2 6, P3 blank, P4 4, P5 blank";
        QTest::newRow("none filled") << QStringList {"", "", "", "", ""} << "_____"
                                     << "P1 blank, P2 blank, P3 blank, P4 blank, P5 blank";
        QTest::newRow("longer captions") << QStringList {"ab", "", "c", "", "d"} << "ab_c_d"
                                         << "P1 ab, P2 blank, P3 c, P4 blank, P5 d";
    }
    void resultTextKeepsEveryPlace()
    {
        QFETCH(QStringList, captions);
        QFETCH(QString, copied);
        QFETCH(QString, heard);
        ResultFixture fixture;
        fixture.form.dispatcher().run([&] {
            for (std::size_t i = 0; i < fixture.places.size(); ++i)
                fixture.places[i]->SetCaption(captions[int(i)].toStdString());
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        support::pressKey(fixture.form, QKeySequence(QKeySequence::Copy)[0]);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(fixture.told.isEmpty());

        fixture.form.dispatcher().run([&] { fixture.result->SetVisible(true); });
        QCOMPARE(
            fixture.told,
            (QStringList {QStringLiteral("Appeared ") + copied + QStringLiteral(" / ") + heard}));
        support::pressKey(fixture.form, QKeySequence(QKeySequence::Copy)[0]);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // A result is told in the words of the controls its row names to tell it by, in order, or as
    // heard where it names none. A row that names a control the window lacks, or says how a
    // result is told or named but names none of its places, is refused as the window is built,
    // rather than left untold.
    void resultIsToldAsItsRowSays()
    {
        const auto toldOnShowing = [](const ResultInit &row) {
            ResultFixture fixture(row);
            QStringList told;
            fixture.form.results().listen(
                [&](ResultChange, const ShownResult &shown) { told << shown.told; });
            fixture.form.dispatcher().run([&] {
                fixture.places[1]->SetCaption("6");
                fixture.result->SetVisible(true);
            });
            return told;
        };
        QCOMPARE(toldOnShowing({.places = ResultFixture::names}),
                 QStringList {u"P1 blank, P2 6, P3 blank, P4 blank, P5 blank"_s});
        QCOMPARE(toldOnShowing({.places = ResultFixture::names, .told = {"Place4", "Place2"}}),
                 QStringList {u"P4 blank, P2 6"_s});

        static constexpr auto missing = std::to_array<std::string_view>({"Place1", "Place9"});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ResultFixture({.places = missing}));
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error, ResultFixture({.places = ResultFixture::names, .told = {"Place9"}}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ResultFixture({.told = {"Place1"}}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ResultFixture({.title = "Result"}));
    }

    // One place tells when a result appears, changes and ends, once the handler that did it has
    // finished, to every listener, none replacing another: a place rewritten while the result
    // shows changes it, a caption set to what it was does not, and the Copy key follows.
    void resultEventsReachEveryListener()
    {
        ResultFixture fixture;
        QStringList second;
        fixture.form.results().listen([&](ResultChange change, const ShownResult &result) {
            second << QString::number(int(change)) + u' ' + result.text;
        });
        const auto handler
            = [&](const std::function<void()> &steps) { fixture.form.dispatcher().run(steps); };
        handler([&] {
            fixture.places[0]->SetCaption("4");
            fixture.result->SetVisible(true);
            fixture.places[1]->SetCaption("2");
        });
        handler([&] { fixture.places[1]->SetCaption("2"); });
        handler([&] {
            fixture.places[0]->SetCaption("");
            fixture.places[0]->SetCaption("9");
        });
        support::pressKey(fixture.form, QKeySequence(QKeySequence::Copy)[0]);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("92___"));
        handler([&] { fixture.places[4]->SetCaption("1"); });
        handler([&] {
            fixture.result->SetVisible(false);
            fixture.places[0]->SetCaption("");
        });
        QCOMPARE(fixture.told,
                 (QStringList {
                     QStringLiteral("Appeared 42___ / P1 4, P2 2, P3 blank, P4 blank, P5 blank"),
                     QStringLiteral("Changed 92___ / P1 9, P2 2, P3 blank, P4 blank, P5 blank"),
                     QStringLiteral("Changed 92__1 / P1 9, P2 2, P3 blank, P4 blank, P5 1"),
                     QStringLiteral("Ended 92__1 / P1 9, P2 2, P3 blank, P4 blank, P5 1")}));
        QCOMPARE(second,
                 (QStringList {QStringLiteral("0 42___"), QStringLiteral("1 92___"),
                               QStringLiteral("1 92__1"), QStringLiteral("2 92__1")}));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        support::pressKey(fixture.form, QKeySequence(QKeySequence::Copy)[0]);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // A button centres the caption it shows ("&&" shown as "&"), and the key alone presses it
    // only when the caption marks that key: a doubled "&" marks nothing.
    void buttonCaptionWithDoubledMark()
    {
        Fixture fixture;
        auto *button = new TBitBtn(fixture.form,
                                   {.name = "Both",
                                    .bounds = {10, 80, 160, 50},
                                    .font = TFont {"DejaVu Sans", 24},
                                    .caption = "A&&B"},
                                   {});
        fixture.form.adopt(*button);
        button->widget().show(); // made after the window was shown
        QApplication::processEvents();
        // The columns with ink, inside the edges and the focus rectangle.
        const auto inked = [](const QImage &image) {
            const QRgb background = image.pixel(5, 5);
            std::pair columns {image.width(), -1};
            for (int y = 5; y < image.height() - 5; ++y) {
                for (int x = 5; x < image.width() - 5; ++x) {
                    if (image.pixel(x, y) != background)
                        columns = {std::min(columns.first, x), std::max(columns.second, x)};
                }
            }
            return columns;
        };
        const QImage shown = button->widget().grab().toImage();
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(button->widget().font());
        painter.drawText(expected.rect(), Qt::AlignCenter, QStringLiteral("A&B"));
        painter.end();
        const auto [left, right] = inked(shown);
        const auto [expectedLeft, expectedRight] = inked(expected);
        QVERIFY2(std::abs(left - expectedLeft) <= 1 && std::abs(right - expectedRight) <= 1,
                 qPrintable(QStringLiteral("ink from %1 to %2, expected from %3 to %4")
                                .arg(left)
                                .arg(right)
                                .arg(expectedLeft)
                                .arg(expectedRight)));
        QCOMPARE(QAccessible::queryAccessibleInterface(&button->widget())->text(QAccessible::Name),
                 u"A&B"_s);

        int clicks = 0;
        button->OnClick = [&] { ++clicks; };
        button->widget().setFocus();
        QTest::keyClick(&button->widget(), Qt::Key_Ampersand);
        QTest::keyClick(&button->widget(), Qt::Key_B);
        QCOMPARE(clicks, 0);
        QTest::keyClick(&button->widget(), Qt::Key_Return);
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
