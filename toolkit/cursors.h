#pragma once

#include <QCursor>
#include <string_view>

namespace toolkit {

// Stock mouse pointers. crDefault lets the control show its natural pointer: the arrow for a
// windowed control, the pointer of the surface beneath for a graphic one.
enum class TCursor { crDefault, crArrow, crHandPoint, crNo };

constexpr std::string_view cursorName(TCursor cursor)
{
    switch (cursor) {
    case TCursor::crDefault:
        return "crDefault";
    case TCursor::crArrow:
        return "crArrow";
    case TCursor::crHandPoint:
        return "crHandPoint";
    case TCursor::crNo:
        return "crNo";
    }
    return "?";
}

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
