#include "colors.h"

#include <QApplication>
#include <QPalette>
#include <cmath>
#include <optional>

namespace toolkit {

namespace {

// The red, green and blue of the named colours, in the order of TColor; the system colours come
// from the palette.
constexpr std::array<QRgb, 9> namedColors {
    qRgb(0, 0, 0),     qRgb(255, 0, 0),   qRgb(0, 255, 0), qRgb(0, 0, 255),   qRgb(255, 0, 255),
    qRgb(0, 255, 255), qRgb(128, 128, 0), qRgb(0, 128, 0), qRgb(0, 128, 128),
};

// The light defaults: Qt's own light palette.
const SystemColors lightDefaults {
    .windowText = QColor(0x00, 0x00, 0x00),
    .btnFace = QColor(0xef, 0xef, 0xef),
    .highlight = QColor(0xff, 0xff, 0xff),
    .light = QColor(0xca, 0xca, 0xca),
    .shadow = QColor(0x9f, 0x9f, 0x9f),
    .darkShadow = QColor(0x76, 0x76, 0x76),
};

// How far an edge shade must stand out from the face to be seen; the light defaults' highlight is
// 1.15 : 1 above its face and their shadows 2.3 and 3.9 : 1 below.
constexpr double visibleHighlight = 1.1;
constexpr double visibleShadow = 1.5;

double relativeLuminance(const QColor &color)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

// Whether `shade` lies on the given side of `face` by at least `ratio`.
bool standsOut(const QColor &shade, const QColor &face, bool lighter, double ratio)
{
    const bool sideOk = lighter ? relativeLuminance(shade) > relativeLuminance(face)
                                : relativeLuminance(shade) < relativeLuminance(face);
    return sideOk && contrastRatio(shade, face) >= ratio;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SystemColors systemColors(const QPalette &desktop)
{
    const auto role = [&](QPalette::ColorRole r) { return desktop.color(QPalette::Active, r); };
    const SystemColors colors {
        .windowText = role(QPalette::WindowText),
        .btnFace = role(QPalette::Button),
        .highlight = role(QPalette::Light),
        .light = role(QPalette::Midlight),
        .shadow = role(QPalette::Dark),
        .darkShadow = role(QPalette::Shadow),
    };
    const bool faceKeepsItsLook
        = contrastRatio(colors.windowText, colors.btnFace) >= readableContrast
        && standsOut(colors.highlight, colors.btnFace, true, visibleHighlight)
        && standsOut(colors.shadow, colors.btnFace, false, visibleShadow)
        && standsOut(colors.darkShadow, colors.btnFace, false, visibleShadow);
    if (faceKeepsItsLook)
        return colors;
    SystemColors fallback = lightDefaults;
    fallback.windowText = colors.windowText;
    return fallback;
}

SystemColors systemColors()
{
    // Every bevel and text asks for these as it paints; they change only with the palette.
    static std::optional<qint64> paletteKey;
    static SystemColors colors;
    const QPalette palette = QApplication::palette();
    if (palette.cacheKey() != paletteKey) {
        colors = systemColors(palette);
        paletteKey = palette.cacheKey();
    }
    return colors;
}

QColor toQColor(TColor color)
{
    switch (color) {
    case TColor::clWindowText:
        return systemColors().windowText;
    case TColor::clBtnFace:
        return systemColors().btnFace;
    default:
        return QColor(namedColors.at(static_cast<std::size_t>(color)));
    }
}

QColor textColor(TColor color, const QColor &background)
{
    if (color != TColor::clWindowText)
        return toQColor(color);
    const QColor desktop = systemColors().windowText;
    const QColor fallback = lightDefaults.windowText;
    if (contrastRatio(desktop, background) >= readableContrast)
        return desktop;
    return contrastRatio(fallback, background) >= contrastRatio(desktop, background) ? fallback
                                                                                     : desktop;
}

} // namespace toolkit
