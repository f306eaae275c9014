#include "device_pixels.h"

#include <QPainter>
#include <algorithm>

namespace toolkit {

DevicePixels::DevicePixels(QPainter &painter)
    : painter_(painter),
      logicalToDevice_(painter.deviceTransform()),
      worldTransform_(painter.worldTransform())
{
    // The device transform is the world transform followed by the screen's scale: undo both.
    painter_.setWorldTransform(logicalToDevice_.inverted() * worldTransform_);
}

DevicePixels::~DevicePixels()
{
    painter_.setWorldTransform(worldTransform_);
}

QRect DevicePixels::toDevice(const QRectF &logical) const
{
    // Rounded as the raster engine rounds the edges of an aliased fill.
    const QRectF device = logicalToDevice_.mapRect(logical);
    const QPoint topLeft(qRound(device.left()), qRound(device.top()));
    const QPoint bottomRight(qRound(device.right()), qRound(device.bottom()));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

QRectF DevicePixels::toLogical(const QRect &device) const
{
    return logicalToDevice_.inverted().mapRect(QRectF(device));
}

int DevicePixels::lineWidth(int logical) const
{
    // Screens scale both directions alike.
    return logical <= 0 ? 0 : std::max(1, qRound(logical * logicalToDevice_.m11()));
}

} // namespace toolkit
