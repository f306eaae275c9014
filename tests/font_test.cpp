// Text with whichever Japanese family is installed: each stored face resolves to it, one face
// draws every caption (digits and Japanese alike), and every caption stays inside its box. Run
// once per family, each time with a fontconfig that sees only that family and DejaVu; the
// families the faces must resolve to come in EXPECTED_PROPORTIONAL and EXPECTED_FIXED.

#include "draw/digit_table.h"
#include "pages/tform1.h"
#include "tests/support/test_window.h"
#include "toolkit/bevel.h"
#include "toolkit/text.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

using support::TestWindow;
using toolkit::TColor;
using toolkit::TControl;

namespace {

// The families whose glyphs draw `text` in `font`.
QSet<QString> facesDrawing(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QSet<QString> faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces.insert(run.rawFont().familyName());
    return faces;
}

// What a widget paints itself, without its children, on a transparent canvas.
QImage ownPainting(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::RenderFlags());
    return image;
}

// The box around the pixels of `area` that differ from `background`: the caption's ink.
QRect inkBox(const QImage &image, const QRect &area, QRgb background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A caption stays inside its box: its ink lies within `allowed`.
void checkInside(const QString &what, const QRect &ink, const QRect &allowed)
{
    QVERIFY2(!ink.isEmpty(), qPrintable(what + ": nothing drawn"));
    QVERIFY2(allowed.contains(ink),
             qPrintable(QStringLiteral("%1: ink %2,%3 %4x%5 is not inside %6,%7 %8x%9")
                            .arg(what)
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(allowed.x())
                            .arg(allowed.y())
                            .arg(allowed.width())
                            .arg(allowed.height())));
}

// Text drawn in an area is clipped to it: ink that reaches the area's edge is cut off there, so
// a whole caption keeps clear of it.
void checkClearOfEdges(const QString &what, const QImage &image, const QRect &area, QRgb background)
{
    checkInside(what, inkBox(image, area, background), area.adjusted(1, 1, -1, -1));
}

QString name(const TControl &control)
{
    return QString::fromStdString(control.Name());
}

} // namespace

class FontTest : public QObject {
    Q_OBJECT

private slots:
    // Each stored face is drawn by the family this system's fontconfig holds for it.
    void storedFacesResolveToTheInstalledFamily_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("proportional") << toolkit::toQString(pages::proportionalGothic)
                                      << qEnvironmentVariable("EXPECTED_PROPORTIONAL");
        QTest::newRow("fixed-pitch")
            << toolkit::toQString(pages::fixedGothic) << qEnvironmentVariable("EXPECTED_FIXED");
    }
    void storedFacesResolveToTheInstalledFamily()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        if (expected.isEmpty())
            QSKIP("run by CTest, which names the family installed");
        const QByteArray name = stored.toUtf8();
        const QFont font = toolkit::toQFont({std::string_view(name.constData(), name.size()), 29});
        QCOMPARE(QFontInfo(font).family(), expected);
        QCOMPARE(facesDrawing(QStringLiteral("0123456789 大当たり GOODだぜ！"), font),
                 QSet<QString> {expected});
    }

    // Digits and Japanese of every caption the window can show come from one face.
    void oneFaceDrawsEveryCaption()
    {
        TestWindow window;
        TForm1 &form = window.form;
        const auto check = [](const TControl &control, const QString &text) {
            const QSet<QString> faces = facesDrawing(text, control.widget().font());
            QVERIFY2(faces.size() == 1,
                     qPrintable(name(control) + " \"" + text
                                + "\": " + QStringList(faces.begin(), faces.end()).join(", ")));
        };
        for (const TControl *control : form.controls()) {
            if (control->HasText() && !control->Caption().isEmpty())
                check(*control, control->Caption());
        }
        for (const draw::DigitRow &row : draw::DigitTable) {
            for (const TControl *control : form.controls()) {
                if (dynamic_cast<const TStaticText *>(control))
                    check(*control, toolkit::toQString(row.digit));
            }
            check(*form.Label5, toolkit::toQString(row.comment));
        }
    }

    // The comment label knows its width without measuring: it is what the face measures.
    void commentWidthIsTheMeasuredOne()
    {
        TestWindow window;
        TLabel &label = *window.form.Label5;
        for (const draw::DigitRow &row : draw::DigitTable) {
            const QString comment = toolkit::toQString(row.comment);
            label.SetCaption(row.comment);
            QCOMPARE(label.Width(), QFontMetrics(label.widget().font()).horizontalAdvance(comment));
            QVERIFY(label.Left() + label.Width() <= window.form.ClientWidth());
        }
    }

    // Every caption lies inside its box, clear of its edges: the digits in the result and ruler
    // boxes, the Start captions inside their bevels, "大当たり" and each comment inside the box
    // the layout gives them, and the tab captions inside their tabs.
    void captionsStayInsideTheirBoxes()
    {
        TestWindow window;
        TForm1 &form = window.form;
        for (TControl *control : form.controls()) {
            QWidget &widget = control->widget();
            if (auto *box = dynamic_cast<TStaticText *>(control)) {
                const QByteArray stored = box->Caption().toUtf8();
                for (const draw::DigitRow &row : draw::DigitTable) {
                    box->SetCaption(row.digit);
                    checkClearOfEdges(name(*box) + " " + toolkit::toQString(row.digit),
                                      ownPainting(widget), widget.rect().adjusted(1, 1, -1, -1),
                                      toQColor(box->Color()).rgba());
                }
                box->SetCaption(stored.toStdString());
            } else if (auto *panel = dynamic_cast<TPanel *>(control)) {
                if (!panel->Caption().isEmpty())
                    checkClearOfEdges(name(*panel), ownPainting(widget), panel->ClientRect(),
                                      toQColor(panel->Color()).rgba());
            }
        }

        for (TControl *control : form.controls()) {
            auto *label = dynamic_cast<TLabel *>(control);
            if (!label)
                continue;
            label->SetVisible(true);
            const QImage image = ownPainting(label->widget());
            checkInside(name(*label), inkBox(image, image.rect(), 0),
                        {0, 0, label->Width(), label->Height()});
        }
        TLabel &comment = *form.Label5;
        comment.SetVisible(true);
        for (const draw::DigitRow &row : draw::DigitTable) {
            comment.SetCaption(row.comment);
            const QImage image = ownPainting(comment.widget());
            checkInside(toolkit::toQString(row.comment), inkBox(image, image.rect(), 0),
                        {0, 0, comment.Width(), comment.Height()});
        }

        auto *tabs = form.PageControl1->widget().findChild<QTabBar *>();
        QVERIFY(tabs);
        const QImage strip = ownPainting(*tabs);
        const QRgb face = toQColor(TColor::clBtnFace).rgba();
        const QRgb highlight = toolkit::edgeColors().highlight.rgba();
        for (int i = 0; i < tabs->count(); ++i) {
            // The first tab's place holds the 2-pixel indent before it. The active tab is drawn
            // 2 pixels wider on each side, the others 2 pixels lower. Inside its edges (two
            // columns on either side, the top row) a tab is button face, and its caption is
            // clipped at its bottom.
            const QRect tab = tabs->tabRect(i).adjusted(i == 0 ? 2 : 0, 0, 0, 0);
            const QRect drawn
                = i == tabs->currentIndex() ? tab.adjusted(-2, 0, 2, 0) : tab.adjusted(0, 2, 0, -2);
            const QRect inside = drawn.adjusted(2, 1, -2, 0);
            checkInside(tabs->tabText(i), inkBox(strip, inside, face),
                        inside.adjusted(0, 0, 0, -1));
            const QRect topEdge(inside.left(), drawn.top(), inside.width(), 1);
            QVERIFY2(inkBox(strip, topEdge, highlight).isEmpty(),
                     qPrintable(tabs->tabText(i) + ": the caption covers the tab's top edge"));
        }
    }
};

QTEST_MAIN(FontTest)
#include "font_test.moc"
