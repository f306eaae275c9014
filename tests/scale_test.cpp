// At any screen scale the window is the same picture drawn at the screen's resolution: each edge
// is a whole number of device pixels, as wide on all four sides as the others, every one-pixel
// line equally wide, and at 200 % twice as wide as at 100 %; the close glyph is drawn from its
// vector drawing at that resolution rather than enlarged. The window is grabbed by the scenario
// runner started at each scale, as the README's pictures are made.

#include "tests/support/test_window.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

using support::TestWindow;

namespace {

constexpr std::array scales {1.0, 1.25, 1.5, 2.0};

// The window as the scenario runner grabs it with the screen scaled by `scale`.
QImage grabAt(double scale)
{
    QTemporaryDir dir;
    QFile scenario(dir.filePath(QStringLiteral("grab.scn")));
    if (!scenario.open(QIODevice::WriteOnly) || scenario.write("at 0 shot window.png\n") < 0)
        return {};
    scenario.close();
    QProcess runner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    runner.setProcessEnvironment(environment);
    runner.setWorkingDirectory(dir.path());
    runner.start(qEnvironmentVariable("SCENARIO_RUNNER"), {scenario.fileName()});
    if (!runner.waitForFinished(60000) || runner.exitCode() != 0)
        return {};
    return QImage(dir.filePath(QStringLiteral("window.png"))).convertToFormat(QImage::Format_RGB32);
}

// Where a control lies in the window, in logical pixels.
QRect windowRect(TForm1 &form, const toolkit::TControl &control)
{
    return {control.widget().mapTo(&form, QPoint(0, 0)), control.widget().size()};
}

// A walk from just outside an edge into the control, at three quarters along the side, deep
// enough to end in the control's face.
struct EdgeWalk {
    std::string edge;
    QPointF outside; // logical
    QPoint inward;
    double depth; // logical pixels
};

std::vector<EdgeWalk> walksAround(const std::string &name, const QRect &r, double depth)
{
    const double x = r.x() + 0.75 * r.width(), y = r.y() + 0.75 * r.height();
    return {{name + " left", {r.x() - 0.5, y}, {1, 0}, depth},
            {name + " top", {x, r.y() - 0.5}, {0, 1}, depth},
            {name + " right", {r.x() + r.width() + 0.5, y}, {-1, 0}, depth},
            {name + " bottom", {x, r.y() + r.height() + 0.5}, {0, -1}, depth}};
}

struct Run {
    QRgb color;
    int length;
};

// The runs of colour that the walk crosses between the outside and the control's face: the lines
// of the edge, outermost first.
std::vector<Run> edgeRuns(const QImage &image, double scale, const EdgeWalk &walk)
{
    const QPoint start(static_cast<int>(std::floor(walk.outside.x() * scale)),
                       static_cast<int>(std::floor(walk.outside.y() * scale)));
    std::vector<Run> runs;
    for (int step = 0; step <= walk.depth * scale; ++step) {
        const QRgb color = image.pixel(start + step * walk.inward);
        if (runs.empty() || runs.back().color != color)
            runs.push_back({color, 0});
        ++runs.back().length;
    }
    if (runs.size() < 2)
        return {};
    return {runs.begin() + 1, runs.end() - 1};
}

QString describe(const std::vector<Run> &runs)
{
    QStringList parts;
    for (const Run &run : runs)
        parts << QStringLiteral("%1×%2").arg(QColor(run.color).name()).arg(run.length);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (double scale : scales) {
            grabs_[scale] = grabAt(scale);
            QVERIFY2(!grabs_[scale].isNull(),
                     qPrintable(QStringLiteral("no grab at %1").arg(scale)));
            QCOMPARE(grabs_[scale].size(), (QSizeF(grabs_[1.0].size()) * scale).toSize());
        }
        TForm1 &form = window_.form;
        form.Show(); // lays the window out as the runner's is
        QApplication::processEvents();
        const QRect pageControl = windowRect(form, *form.PageControl1);
        for (const auto &[name, control, depth] :
             {std::tuple {"result box", static_cast<toolkit::TControl *>(form.StaticText1), 4.0},
              std::tuple {"upper panel", static_cast<toolkit::TControl *>(form.Panel3), 4.0},
              std::tuple {"Start panel", static_cast<toolkit::TControl *>(form.Panel4), 8.0},
              std::tuple {"close button", static_cast<toolkit::TControl *>(form.BitBtn1), 4.0}}) {
            const auto around = walksAround(name, windowRect(form, *control), depth);
            walks_.insert(walks_.end(), around.begin(), around.end());
        }
        // The page frame lies below the 20-pixel tab strip; the active tab's left edge starts
        // at the control's left edge.
        const auto frame = walksAround("page frame", pageControl.adjusted(0, 20, 0, 0), 3.5);
        walks_.insert(walks_.end(), frame.begin(), frame.end());
        walks_.push_back(
            {"active tab left", {pageControl.x() - 0.5, pageControl.y() + 10.0}, {1, 0}, 3});
        for (const EdgeWalk &walk : walks_) {
            const std::vector<Run> runs = edgeRuns(grabs_[1.0], 1, walk);
            QVERIFY2(!runs.empty(), ("no edge at 100 %: " + walk.edge).c_str());
        }
    }

    // Every edge has the lines and colours it has at 100 %; each line is as wide on all four
    // sides of its control, every line one pixel wide at 100 % is equally wide everywhere, and at
    // 200 % every line is exactly twice as wide.
    void edgesKeepTheirWidth_data()
    {
        QTest::addColumn<double>("scale");
        for (double scale : scales) {
            if (scale != 1.0)
                QTest::addRow("%g %%", scale * 100) << scale;
        }
    }
    void edgesKeepTheirWidth()
    {
        QFETCH(double, scale);
        const QImage &grab = grabs_[scale];
        std::optional<int> onePixelLine;
        std::map<std::string, std::vector<int>> widthsOfControl;
        for (const EdgeWalk &walk : walks_) {
            const std::vector<Run> atOne = edgeRuns(grabs_[1.0], 1, walk);
            const std::vector<Run> scaled = edgeRuns(grab, scale, walk);
            const QString where = QString::fromStdString(walk.edge) + QStringLiteral(": ")
                + describe(scaled) + QStringLiteral(" at this scale, ") + describe(atOne)
                + QStringLiteral(" at 100 %");
            QVERIFY2(scaled.size() == atOne.size(), qPrintable(where));
            std::vector<int> widths;
            for (std::size_t i = 0; i < scaled.size(); ++i) {
                QVERIFY2(scaled[i].color == atOne[i].color, qPrintable(where));
                if (scale == 2.0)
                    QVERIFY2(scaled[i].length == 2 * atOne[i].length, qPrintable(where));
                if (atOne[i].length == 1) {
                    if (!onePixelLine)
                        onePixelLine = scaled[i].length;
                    QVERIFY2(scaled[i].length == *onePixelLine, qPrintable(where));
                }
                widths.push_back(scaled[i].length);
            }
            const std::string control = walk.edge.substr(0, walk.edge.rfind(' '));
            const auto [known, first] = widthsOfControl.emplace(control, widths);
            QVERIFY2(first || known->second == widths, qPrintable(where));
        }
    }

    // The close glyph at 100 % and at 200 % is its vector drawing rendered at that many device
    // pixels, in the same place: sharp, not the small picture enlarged.
    void closeGlyphIsDrawnAtTheScreensResolution_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
    }
    void closeGlyphIsDrawnAtTheScreensResolution()
    {
        QFETCH(double, scale);
        TForm1 &form = window_.form;
        const QRect glyph
            = form.BitBtn1->glyphRect().translated(windowRect(form, *form.BitBtn1).topLeft());
        const QRect device(glyph.topLeft() * scale, glyph.size() * scale);
        const QImage &grab = grabs_[scale];
        const QImage shown = grab.copy(device);

        QImage drawing(device.size(), QImage::Format_RGB32);
        drawing.fill(grab.pixel(device.topLeft() - QPoint(1, 0))); // the button's face
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(QStringLiteral(":/toolkit/close-glyph.svg")).render(&painter);
        painter.end();

        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = drawing.pixelColor(x, y);
                differing += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                       std::abs(a.blue() - b.blue())})
                    > 4;
            }
        }
        QCOMPARE(differing, 0);
    }

private:
    TestWindow window_;
    std::map<double, QImage> grabs_;
    std::vector<EdgeWalk> walks_;
};

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
