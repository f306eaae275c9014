// Run here: g++ -std=c++20 -fPIC make_title.cpp $(pkg-config --cflags --libs Qt6Gui) && ./a.out
//
// Draws the header title ポルミカ as heavy yellow block letters with a brown extrusion on white.
// The program keys out the bottom-left colour (white), so the outer edges are kept hard: every
// pixel is either pure white or a fully opaque letter colour.

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <cstdio>

namespace {

constexpr int imageWidth = 432;
constexpr int imageHeight = 171;

// The program shows the bitmap squeezed into 199 x 105. The letters are laid out in a frame of
// that shape so they look even there, then stretched horizontally to the bitmap's width.
constexpr double viewWidth = imageHeight * (199.0 / 105.0);
constexpr double stretchX = imageWidth / viewWidth;

constexpr double margin = 3.0;
constexpr double faceTop = margin + 2.0;
constexpr double depth = 11.0; // extrusion below each stroke, in pixels
constexpr double faceBottom = imageHeight - margin - depth - 2.0;
constexpr double weight = 10.0; // extra stroke width that makes the letters heavy
constexpr double gap = 4.0; // space between neighbouring letters

const QColor faceColour(255, 255, 102);
const QColor sideColour(170, 85, 0);
const QColor sideShade(140, 68, 0);
const QColor outlineColour(96, 40, 0);

QPainterPath grown(const QPainterPath &path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(2.0);
    stroker.setCapStyle(Qt::SquareCap);
    return stroker.createStroke(path).united(path).simplified();
}

QPainterPath glyph(const QFont &font, const QString &text)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// A ring for the handakuten, drawn by hand so its hole stays open at this weight.
QPainterPath ring(QPointF centre, double outer, double inner)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(centre, outer, outer);
    path.addEllipse(centre, inner, inner);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("../title.png");

    QString family = QStringLiteral("IPAGothic");
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        family = QFontDatabase::applicationFontFamilies(id).first();
    QFont font(family);
    font.setPixelSize(200);

    // ポ is ホ with a hand-made ring, the other three come straight from the font.
    QList<QPainterPath> letters
        = {glyph(font, QStringLiteral("ホ")), glyph(font, QStringLiteral("ル")),
           glyph(font, QStringLiteral("ミ")), glyph(font, QStringLiteral("カ"))};

    // Common scale: the letters together fill the width, their tallest fills the height.
    double inkWidth = 0, inkTop = 1e9, inkBottom = -1e9;
    for (const QPainterPath &p : letters) {
        const QRectF r = p.boundingRect();
        inkWidth += r.width();
        inkTop = std::min(inkTop, r.top());
        inkBottom = std::max(inkBottom, r.bottom());
    }
    const double ringRoom = 0.16; // share of ポ's width kept free for its ring
    const double availW = viewWidth - 2 * margin - weight * 4 - gap * 3;
    const double sx = availW / (inkWidth + letters[0].boundingRect().width() * ringRoom);
    const double sy = (faceBottom - faceTop - weight) / (inkBottom - inkTop);

    QPainterPath faces;
    double x = margin + weight / 2;
    for (int i = 0; i < letters.size(); ++i) {
        const QRectF r = letters[i].boundingRect();
        QTransform t;
        t.translate(x - r.left() * sx, faceTop + weight / 2 - inkTop * sy);
        t.scale(sx, sy);
        QPainterPath face = grown(t.map(letters[i]), weight);
        const double w = r.width() * sx;
        if (i == 0) {
            const double outer = 14.0;
            const QPointF centre(x + w + weight / 2 + outer - 7.0, faceTop + outer + 1.0);
            face = face.united(ring(centre, outer, 6.0));
            x += w * ringRoom;
        }
        faces = faces.united(face);
        x += w + weight + gap;
    }
    faces = faces.simplified();

    // Fit the block exactly inside the margins (miter points reach a little beyond the layout).
    const QRectF bound = faces.boundingRect();
    const QRectF target(margin + 1, margin + 1, viewWidth - 2 * margin - 2,
                        imageHeight - 2 * margin - 2 - depth);
    QTransform fit;
    fit.translate(target.left(), target.top());
    fit.scale(target.width() / bound.width(), target.height() / bound.height());
    fit.translate(-bound.left(), -bound.top());
    faces = fit.map(faces);

    QPainterPath side;
    for (int d = 1; d <= int(depth); ++d)
        side = side.united(faces.translated(0, d));
    side = side.simplified();

    const QTransform toImage = QTransform::fromScale(stretchX, 1.0);
    const QPainterPath faceImg = toImage.map(faces);
    const QPainterPath sideImg = toImage.map(side);
    const QPainterPath bottomImg = toImage.map(faces.translated(0, depth));

    QImage layer(imageWidth, imageHeight, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Outline around the whole block, then the extruded side, darker towards its foot.
        p.setPen(QPen(outlineColour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(outlineColour);
        p.drawPath(sideImg.united(faceImg));
        p.setPen(Qt::NoPen);
        p.setBrush(sideColour);
        p.drawPath(sideImg);
        p.setBrush(sideShade);
        p.drawPath(bottomImg.subtracted(faceImg.translated(0, depth - 3)));
        // The face with a thin dark rim.
        p.setPen(QPen(outlineColour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        p.setBrush(faceColour);
        p.drawPath(faceImg);
    }

    // Hard outer edge: a pixel is either a solid letter colour or pure white.
    QImage image(imageWidth, imageHeight, QImage::Format_RGB888);
    for (int y = 0; y < imageHeight; ++y) {
        for (int xx = 0; xx < imageWidth; ++xx) {
            const QColor c = QColor::fromRgba(layer.pixel(xx, y));
            if (c.alpha() < 128) {
                image.setPixelColor(xx, y, Qt::white);
            } else {
                QColor solid = c;
                solid.setAlpha(255);
                image.setPixelColor(xx, y, solid);
            }
        }
    }
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
