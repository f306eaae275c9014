#pragma once

#include "enum_names.h"

#include <QColor>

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

// The colour as painted: fixed RGB for the named colours, the application palette for the
// system colours.
QColor toQColor(TColor color);

} // namespace toolkit
