#include "colors.h"

#include <QApplication>
#include <QPalette>
#include <array>

namespace toolkit {

namespace {

struct ColorEntry {
    TColor color;
    std::string_view name;
    QRgb rgb; // unused for the system colours
};

constexpr std::array<ColorEntry, 11> colorTable {{
    {TColor::clBlack, "clBlack", qRgb(0, 0, 0)},
    {TColor::clRed, "clRed", qRgb(255, 0, 0)},
    {TColor::clLime, "clLime", qRgb(0, 255, 0)},
    {TColor::clBlue, "clBlue", qRgb(0, 0, 255)},
    {TColor::clFuchsia, "clFuchsia", qRgb(255, 0, 255)},
    {TColor::clAqua, "clAqua", qRgb(0, 255, 255)},
    {TColor::clOlive, "clOlive", qRgb(128, 128, 0)},
    {TColor::clGreen, "clGreen", qRgb(0, 128, 0)},
    {TColor::clTeal, "clTeal", qRgb(0, 128, 128)},
    {TColor::clWindowText, "clWindowText", 0},
    {TColor::clBtnFace, "clBtnFace", 0},
}};

const ColorEntry &entryFor(TColor color)
{
    return colorTable.at(static_cast<std::size_t>(color));
}

} // namespace

std::string_view colorName(TColor color)
{
    return entryFor(color).name;
}

std::optional<TColor> colorNamed(std::string_view name)
{
    for (const ColorEntry &entry : colorTable) {
        if (entry.name == name)
            return entry.color;
    }
    return std::nullopt;
}

QColor toQColor(TColor color)
{
    switch (color) {
    case TColor::clWindowText:
        return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    case TColor::clBtnFace:
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    default:
        return QColor(entryFor(color).rgb);
    }
}

} // namespace toolkit
