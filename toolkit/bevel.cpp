#include "bevel.h"

#include <QPainter>

namespace toolkit {

EdgeColors edgeColors()
{
    const SystemColors colors = systemColors();
    return {colors.highlight, colors.light, colors.shadow, colors.darkShadow};
}

QRect frame3D(QPainter &painter, QRect rect, const QColor &topLeft, const QColor &bottomRight,
              int width)
{
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
        painter.fillRect(QRect(l, t, r - l, 1), topLeft); // top row, without the top-right corner
        painter.fillRect(QRect(l, t, 1, b - t), topLeft); // left column, without the bottom-left
        painter.fillRect(QRect(r, t, 1, b - t + 1), bottomRight);
        painter.fillRect(QRect(l, b, r - l + 1, 1), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

QRect drawBevel(QPainter &painter, QRect rect, TBevelCut cut, int width)
{
    if (cut == TBevelCut::bvNone)
        return rect;
    const EdgeColors edges = edgeColors();
    return cut == TBevelCut::bvRaised
        ? frame3D(painter, rect, edges.highlight, edges.shadow, width)
        : frame3D(painter, rect, edges.shadow, edges.highlight, width);
}

QRect drawSunkenWindowEdge(QPainter &painter, QRect rect)
{
    const EdgeColors edges = edgeColors();
    rect = frame3D(painter, rect, edges.shadow, edges.highlight, 1);
    return frame3D(painter, rect, edges.darkShadow, edges.light, 1);
}

} // namespace toolkit
