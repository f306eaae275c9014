#include "colors.h"

#include <QApplication>
#include <QPalette>

namespace toolkit {

namespace {

// The red, green and blue of the named colours, in the order of TColor; the system colours come
// from the palette.
constexpr std::array<QRgb, 9> namedColors {
    qRgb(0, 0, 0),     qRgb(255, 0, 0),   qRgb(0, 255, 0), qRgb(0, 0, 255),   qRgb(255, 0, 255),
    qRgb(0, 255, 255), qRgb(128, 128, 0), qRgb(0, 128, 0), qRgb(0, 128, 128),
};

} // namespace

QColor toQColor(TColor color)
{
    switch (color) {
    case TColor::clWindowText:
        return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    case TColor::clBtnFace:
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    default:
        return QColor(namedColors.at(static_cast<std::size_t>(color)));
    }
}

} // namespace toolkit
