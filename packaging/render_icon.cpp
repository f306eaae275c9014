// Build-time tool: draws the program's icon from its vector drawing at the icon theme's sizes,
// as FOLDER/SIZE.png; a size given as SIZE=BITMAP takes that bitmap, drawn for that size, instead.
//   render_icon ICON.svg FOLDER SIZE|SIZE=BITMAP...

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Needs the drawing, the folder and at least one size; a usage error exits with 2, any other
    // failure with 1.
    if (argc < 4) {
        std::fputs("usage: render_icon ICON.svg FOLDER SIZE|SIZE=BITMAP...\n", stderr);
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // section splits at the first '=': "48=icon48.png" gives size 48 and bitmap icon48.png, a
        // bare "48" an empty bitmap, and a non-number size 0.
        const int size = argument.section(u'=', 0, 0).toInt();
        const QString bitmap = argument.section(u'=', 1);
        QImage image;
        if (!bitmap.isEmpty()) {
            image = QImage(bitmap).convertToFormat(QImage::Format_ARGB32);
            if (image.isNull()) {
                std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(bitmap));
                return 1;
            }
            // A bitmap serves one size and is never scaled, so it must already be exactly size by
            // size pixels.
            if (image.size() != QSize(size, size)) {
                std::fprintf(stderr, "render_icon: %s is not %d x %d pixels\n", qPrintable(bitmap),
                             size, size);
                return 1;
            }
        } else if (size > 0) {
            // The drawing is scaled to fill this transparent square.
            image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            drawing.render(&painter);
        }
        const QString file = QStringLiteral("%1/%2.png").arg(folder).arg(size);
        // A size of 0 or less leaves no image, so it is reported as unwritable and ends the run.
        if (size <= 0 || !image.save(file)) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
