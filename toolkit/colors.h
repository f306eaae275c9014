#pragma once

#include <QColor>
#include <optional>
#include <string_view>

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

std::string_view colorName(TColor color);
std::optional<TColor> colorNamed(std::string_view name);

// The colour as painted: fixed RGB for the named colours, the application palette for the
// system colours.
QColor toQColor(TColor color);

} // namespace toolkit
