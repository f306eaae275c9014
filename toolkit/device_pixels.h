#pragma once

#include <QRect>
#include <QTransform>

class QPainter;

namespace toolkit {

// Paints on the device's own pixel grid. While it lives, the painter draws in device pixels, so
// that a line is a whole number of device pixels wide and equally wide on every side of a shape,
// at any scale; a one-pixel line becomes the scale rounded, at least one device pixel. Only the
// painter's transform is set aside and given back: draw with fills.
class DevicePixels {
public:
    explicit DevicePixels(QPainter &painter);
    ~DevicePixels();
    DevicePixels(const DevicePixels &) = delete;
    DevicePixels &operator=(const DevicePixels &) = delete;

    // The device pixels that a fill of `logical` covers, rounded as the painter rounds them.
    QRect toDevice(const QRectF &logical) const;
    // The logical rectangle that covers exactly `device`.
    QRectF toLogical(const QRect &device) const;
    // The width in device pixels of a line `logical` pixels wide; at least one unless zero.
    int lineWidth(int logical) const;

private:
    QPainter &painter_;
    QTransform logicalToDevice_;
    QTransform worldTransform_; // the painter's own, given back at the end
};

} // namespace toolkit
