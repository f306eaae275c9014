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

// Draws `width` nested one-pixel frames inside `rect`: left and top lines in `topLeft`, right
// and bottom lines in `bottomRight`, the bottom-left and top-right corners in `bottomRight`.
// Returns the rectangle left inside.
QRect frame3D(QPainter &painter, QRect rect, const QColor &topLeft, const QColor &bottomRight,
              int width);

// A bevel of `width` pixels, raised or lowered; none leaves `rect` as it is.
QRect drawBevel(QPainter &painter, QRect rect, TBevelCut cut, int width);

// The two-pixel sunken edge of a window with a client edge.
QRect drawSunkenWindowEdge(QPainter &painter, QRect rect);

} // namespace toolkit
