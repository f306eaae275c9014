/*
 * Builds a window icon from resource images: bitmaps are added as read, and each vector drawing is
 * rendered onto transparent square pixmaps at the fixed sizes listed here.
 */
#include "icon.h"

#include "picture.h"
#include "text.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>

namespace toolkit {

namespace {

constexpr auto iconSizes = std::to_array({16, 22, 24, 32, 48, 64, 128});

} // namespace

QIcon iconFromImages(std::span<const std::string_view> paths)
{
    QIcon icon;
    for (std::string_view path : paths) {
        const QString file = toQString(path);
        if (!file.endsWith(QLatin1String(".svg"))) {
            icon.addPixmap(QPixmap::fromImage(readBitmap(file)));
            continue;
        }
        QSvgRenderer drawing(file);
        for (int size : iconSizes) {
            // A size already in the icon is kept, so the order of the paths decides which image
            // wins at that size.
            if (icon.availableSizes().contains(QSize(size, size)))
                continue;
            QPixmap image(size, size);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            drawing.render(&painter);
            painter.end();
            icon.addPixmap(image);
        }
    }
    return icon;
}

} // namespace toolkit
