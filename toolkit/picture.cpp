#include "picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace toolkit {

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

QSize TPicture::naturalSize() const
{
    const_cast<TPicture *>(this)->load();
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
            QImage source = bitmap_;
            if (transparent) {
                const QRgb key = source.pixel(0, source.height() - 1);
                for (int y = 0; y < source.height(); ++y) {
                    auto *line = reinterpret_cast<QRgb *>(source.scanLine(y));
                    for (int x = 0; x < source.width(); ++x) {
                        if (line[x] == key)
                            line[x] = 0;
                    }
                }
            }
            canvasPainter.drawImage(QRect(QPoint(0, 0), pixels), source);
        }
        canvasPainter.end();
        drawn_ = QPixmap::fromImage(std::move(canvas));
        drawn_.setDevicePixelRatio(devicePixelRatio);
        drawnTransparent_ = transparent;
    }
    painter.drawPixmap(target.topLeft(), drawn_);
}

} // namespace toolkit
