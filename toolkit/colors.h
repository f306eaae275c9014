#pragma once

#include "enum_names.h"

#include <QColor>

class QPalette;

namespace toolkit {

// The named colours a control can store. The two system colours follow the desktop's palette.
enum class TColor {
    clBlack,
    clRed,
    clLime,
    clBlue,
    clFuchsia,
    clAqua,
    clOlive,
    clGreen,
    clTeal,
    clWindowText,
    clBtnFace,
};

template<> struct EnumNames<TColor> {
    static constexpr std::array<std::string_view, 11> names {
        "clBlack", "clRed",   "clLime", "clBlue",       "clFuchsia", "clAqua",
        "clOlive", "clGreen", "clTeal", "clWindowText", "clBtnFace",
    };
};

// The system colours as the window paints them.
struct SystemColors {
    QColor windowText; // the desktop's text colour, before it is checked against a background
    QColor btnFace;
    QColor highlight; // lit edges of raised shapes
    QColor light; // inner lit edge of a window edge
    QColor shadow; // shaded edges
    QColor darkShadow; // inner shaded edge of a window edge
};

// Text needs this contrast ratio against its background to be read easily.
inline constexpr double readableContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black and white).
double contrastRatio(const QColor &a, const QColor &b);

// The system colours taken from a desktop palette. The button face and its edge shades come as
// one set: from the desktop when its text is readable on its face and its shades stand out from
// the face (lighter above, darker below), otherwise all from the light defaults, so that no bevel
// vanishes into a dark face.
SystemColors systemColors(const QPalette &desktop);
// The same for the application's palette.
SystemColors systemColors();

// The colour as stored: fixed RGB for the named colours, the system colours as above.
QColor toQColor(TColor color);

// The colour in which text of `color` is drawn on `background`. The desktop's window text is kept
// where it is readable there; elsewhere (white text of a dark desktop on a lime box, say) the light
// default's black takes its place, or whichever of the two reads better if neither is readable.
QColor textColor(TColor color, const QColor &background);

} // namespace toolkit
