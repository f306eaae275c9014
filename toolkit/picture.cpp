#include "picture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace toolkit {

namespace {

// The bitmap with every pixel of its transparent colour, that of its bottom-left pixel, cleared.
QImage withoutTransparentColor(QImage bitmap)
{
    const QRgb key = bitmap.pixel(0, bitmap.height() - 1);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        std::replace(line, line + bitmap.width(), key, QRgb {0});
    }
    return bitmap;
}

} // namespace

TPicture::TPicture(QString resourcePath) : path_(std::move(resourcePath)) { }

TPicture::~TPicture() = default;
TPicture::TPicture(TPicture &&) noexcept = default;
TPicture &TPicture::operator=(TPicture &&) noexcept = default;

bool TPicture::isVector() const
{
    return path_.endsWith(QLatin1String(".svg"));
}

void TPicture::load()
{
    if (vector_ || !bitmap_.isNull())
        return;
    if (isVector()) {
        vector_ = std::make_unique<QSvgRenderer>(path_);
        vector_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    } else {
        bitmap_ = QImage(path_).convertToFormat(QImage::Format_ARGB32);
    }
}

QSize TPicture::naturalSize()
{
    load();
    return vector_ ? vector_->viewBox().size() : bitmap_.size();
}

void TPicture::draw(QPainter &painter, const QRect &target, bool transparent,
                    qreal devicePixelRatio)
{
    if (target.isEmpty())
        return;
    const QSize pixels = (QSizeF(target.size()) * devicePixelRatio).toSize();
    if (drawn_.size() != pixels || drawnTransparent_ != transparent) {
        load();
        QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter canvasPainter(&canvas);
        canvasPainter.setRenderHint(QPainter::Antialiasing);
        canvasPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (vector_) {
            vector_->render(&canvasPainter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        } else if (!bitmap_.isNull()) {
            // Area-averaged, so that thin lines of a bitmap drawn smaller do not drop out.
            const QImage source = transparent ? withoutTransparentColor(bitmap_) : bitmap_;
            canvasPainter.drawImage(
                QPoint(0, 0),
                source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        canvasPainter.end();
        drawn_ = QPixmap::fromImage(std::move(canvas));
        drawn_.setDevicePixelRatio(devicePixelRatio);
        drawnTransparent_ = transparent;
    }
    painter.drawPixmap(target.topLeft(), drawn_);
}

} // namespace toolkit
