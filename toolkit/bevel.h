#pragma once

#include "colors.h"
#include "enum_names.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace toolkit {

// The colours of three-dimensional edges: the desktop's where they stand out from its face.
struct EdgeColors {
    QColor highlight; // lit edges of raised shapes
    QColor light; // inner lit edge of a window edge
    QColor shadow; // shaded edges
    QColor darkShadow; // inner shaded edge of a window edge
};
EdgeColors edgeColors();

enum class TBevelCut { bvNone, bvLowered, bvRaised };

template<> struct EnumNames<TBevelCut> {
    static constexpr std::array<std::string_view, 3> names {"bvNone", "bvLowered", "bvRaised"};
};

// Edges are drawn on the device's pixel grid (device_pixels.h): at any scale each is a whole
// number of device pixels wide, the same on all four sides.

// Draws an edge `width` pixels wide inside `rect`, as nested one-pixel frames: left and top lines
// in `topLeft`, right and bottom lines in `bottomRight`, the bottom-left and top-right corners in
// `bottomRight`. Returns the rectangle left inside.
QRectF frame3D(QPainter &painter, const QRectF &rect, const QColor &topLeft,
               const QColor &bottomRight, int width);

// A bevel of `width` pixels, raised or lowered; none leaves `rect` as it is.
QRectF drawBevel(QPainter &painter, const QRectF &rect, TBevelCut cut, int width);

// The two-pixel raised edge of a button or a page frame.
QRectF drawRaisedWindowEdge(QPainter &painter, const QRectF &rect);

// The two-pixel sunken edge of a window with a client edge, or of a pressed button.
QRectF drawSunkenWindowEdge(QPainter &painter, const QRectF &rect);

// A dotted focus rectangle along the inside of `rect`: every other dot, each dot as wide as a
// one-pixel line.
void drawFocusRect(QPainter &painter, const QRectF &rect, const QColor &color);

} // namespace toolkit
