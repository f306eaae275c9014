/*
 * Reads pictures lazily. open fetches a vector drawing's renderer, or only a bitmap's size. image
 * renders the whole picture onto a transparent canvas of the asked size. draw keeps that rendering
 * as a pixmap until the pixel size or the transparency flag changes; a bitmap is read from its
 * file again for each new rendering.
 */
#include "picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace toolkit {

namespace {

// Clears every pixel of the bitmap's transparent colour, that of its bottom-left pixel.
void clearTransparentColor(QImage &bitmap)
{
    // Every pixel equal to the bottom-left one becomes transparent, wherever it lies; reading scan
    // lines as QRgb holds because image converts to Format_ARGB32 first.
    const QRgb key = bitmap.pixel(0, bitmap.height() - 1);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        std::replace(line, line + bitmap.width(), key, QRgb {0});
    }
}

// Sets `reader` to read `path` with Qt's built-in reader for the format the name gives: guessing
// the format would load and ask every image-format plugin first.
void readByName(QImageReader &reader, const QString &path)
{
    reader.setFileName(path);
    reader.setFormat(QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

} // namespace

QImage readBitmap(const QString &resourcePath)
{
    QImageReader reader;
    readByName(reader, resourcePath);
    return reader.read();
}

TPicture::TPicture(QString resourcePath) : path_(std::move(resourcePath)) { }

TPicture::~TPicture() = default;
TPicture::TPicture(TPicture &&) noexcept = default;
TPicture &TPicture::operator=(TPicture &&) noexcept = default;

bool TPicture::isVector() const
{
    return path_.endsWith(QLatin1String(".svg"));
}

void TPicture::open()
{
    // A renderer or a non-empty size marks the picture as opened; a bitmap whose size could not be
    // read is asked again at each call.
    if (vector_ || !naturalSize_.isEmpty())
        return;
    if (isVector()) {
        vector_ = std::make_unique<QSvgRenderer>(path_);
        vector_->setAspectRatioMode(Qt::IgnoreAspectRatio);
        naturalSize_ = vector_->viewBox().size();
    } else {
        QImageReader reader;
        readByName(reader, path_);
        naturalSize_ = reader.size();
    }
}

QSize TPicture::naturalSize()
{
    open();
    return naturalSize_;
}

QImage TPicture::image(QSize pixels, bool transparent)
{
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (isVector()) {
        open();
        vector_->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    } else if (QImage bitmap = readBitmap(path_).convertToFormat(QImage::Format_ARGB32);
               !bitmap.isNull()) {
        if (transparent)
            clearTransparentColor(bitmap);
        // Area-averaged, so that thin lines of a bitmap drawn smaller do not drop out.
        painter.drawImage(QPoint(0, 0),
                          bitmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return canvas;
}

void TPicture::draw(QPainter &painter, const QRect &target, bool transparent,
                    qreal devicePixelRatio)
{
    if (target.isEmpty())
        return;
    // A 100×50 target at ratio 1.5 needs a 150×75 rendering.
    const QSize pixels = (QSizeF(target.size()) * devicePixelRatio).toSize();
    // The cache is compared in device pixels, so drawing at another place with the same size
    // reuses it.
    if (drawn_.size() != pixels || drawnTransparent_ != transparent) {
        drawn_ = QPixmap::fromImage(image(pixels, transparent));
        drawn_.setDevicePixelRatio(devicePixelRatio);
        drawnTransparent_ = transparent;
    }
    painter.drawPixmap(target.topLeft(), drawn_);
}

} // namespace toolkit
