#pragma once

#include "enum_names.h"

#include <QCursor>

namespace toolkit {

// Stock mouse pointers. crDefault lets the control show its natural pointer: the arrow for a
// windowed control, the pointer of the surface beneath for a graphic one.
enum class TCursor { crDefault, crArrow, crHandPoint, crNo };

template<> struct EnumNames<TCursor> {
    static constexpr std::array<std::string_view, 4> names {"crDefault", "crArrow", "crHandPoint",
                                                            "crNo"};
};

constexpr Qt::CursorShape toQtCursor(TCursor cursor)
{
    switch (cursor) {
    case TCursor::crHandPoint:
        return Qt::PointingHandCursor;
    case TCursor::crNo:
        return Qt::ForbiddenCursor;
    case TCursor::crDefault:
    case TCursor::crArrow:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace toolkit
