/*
 * Paints three-dimensional edges and dotted focus rectangles on the device's pixel grid. frame3D
 * does the work for every edge: it converts the logical rectangle to device pixels, paints nested
 * one-pixel frames and hands back the logical rectangle left inside. drawBevel and the two window
 * edges pick colours from edgeColors, which reads systemColors on every call, and the window edges
 * nest two one-pixel frames by feeding the first result into the second.
 */
#include "bevel.h"

#include "device_pixels.h"

#include <QPainter>

namespace toolkit {

EdgeColors edgeColors()
{
    const SystemColors colors = systemColors();
    return {colors.highlight, colors.light, colors.shadow, colors.darkShadow};
}

QRectF frame3D(QPainter &painter, const QRectF &rect, const QColor &topLeft,
               const QColor &bottomRight, int width)
{
    const DevicePixels device(painter);
    QRect area = device.toDevice(rect);
    const int lines = device.lineWidth(width);
    // The loop stops once the area is empty, so a width of more than half the rectangle paints no
    // reversed frames.
    for (int i = 0; i < lines && area.width() > 0 && area.height() > 0; ++i) {
        const int l = area.left(), t = area.top(), r = area.right(), b = area.bottom();
        painter.fillRect(QRect(l, t, r - l, 1), topLeft); // top row, without the top-right corner
        painter.fillRect(QRect(l, t, 1, b - t), topLeft); // left column, without the bottom-left
        // The right column runs from t to b inclusive and the bottom row from l to r inclusive, so
        // they take the two corners. For a 10×10 area (l=t=0, r=b=9): top row x 0..8, left column
        // y 0..8, right column x 9 at y 0..9, bottom row y 9 at x 0..9.
        painter.fillRect(QRect(r, t, 1, b - t + 1), bottomRight);
        painter.fillRect(QRect(l, b, r - l + 1, 1), bottomRight);
        area.adjust(1, 1, -1, -1);
    }
    // Logical coordinates come back so that callers can nest another frame inside.
    return device.toLogical(area);
}

QRectF drawBevel(QPainter &painter, const QRectF &rect, TBevelCut cut, int width)
{
    if (cut == TBevelCut::bvNone)
        return rect;
    const EdgeColors edges = edgeColors();
    return cut == TBevelCut::bvRaised
        ? frame3D(painter, rect, edges.highlight, edges.shadow, width)
        : frame3D(painter, rect, edges.shadow, edges.highlight, width);
}

QRectF drawRaisedWindowEdge(QPainter &painter, const QRectF &rect)
{
    const EdgeColors edges = edgeColors();
    // Outer frame highlight over dark shadow, inner frame light over shadow.
    const QRectF inner = frame3D(painter, rect, edges.highlight, edges.darkShadow, 1);
    return frame3D(painter, inner, edges.light, edges.shadow, 1);
}

QRectF drawSunkenWindowEdge(QPainter &painter, const QRectF &rect)
{
    const EdgeColors edges = edgeColors();
    const QRectF inner = frame3D(painter, rect, edges.shadow, edges.highlight, 1);
    return frame3D(painter, inner, edges.darkShadow, edges.light, 1);
}

void drawFocusRect(QPainter &painter, const QRectF &rect, const QColor &color)
{
    const DevicePixels device(painter);
    const QRect area = device.toDevice(rect);
    const int dot = device.lineWidth(1);
    const auto drawDot
        = [&](int x, int y) { painter.fillRect(QRect(x, y, dot, dot).intersected(area), color); };
    // Dots every two dot widths; the bottom row is placed so its dot lies inside the area, and
    // intersected clips any dot that would cross the right edge.
    for (int x = area.left(); x <= area.right(); x += 2 * dot) {
        drawDot(x, area.top());
        drawDot(x, area.bottom() + 1 - dot);
    }
    // The sides start and end two dots in from the corners, which the rows have already drawn.
    for (int y = area.top() + 2 * dot; y <= area.bottom() - 2 * dot; y += 2 * dot) {
        drawDot(area.left(), y);
        drawDot(area.right() + 1 - dot, y);
    }
}

} // namespace toolkit
