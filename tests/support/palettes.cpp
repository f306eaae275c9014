/*
 * Builds palettes that set only six roles, the text, the button face and four edge shades, and
 * leaves every other role at QPalette's default. ApplicationPalette makes one of them the
 * application palette for its own lifetime and puts the earlier palette back in its destructor.
 */
#include "palettes.h"

#include <QApplication>

namespace support {

// Each name goes through QColor's string constructor, and a name it cannot read gives an invalid
// colour.
QPalette desktopPalette(const char *text, const char *face, const char *highlight,
                        const char *light, const char *shadow, const char *darkShadow)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(text));
    palette.setColor(QPalette::Button, QColor(face));
    palette.setColor(QPalette::Light, QColor(highlight));
    palette.setColor(QPalette::Midlight, QColor(light));
    palette.setColor(QPalette::Dark, QColor(shadow));
    palette.setColor(QPalette::Shadow, QColor(darkShadow));
    return palette;
}

QPalette lightDesktop()
{
    return desktopPalette("#000000", "#efefef", "#ffffff", "#cacaca", "#9f9f9f", "#767676");
}

QPalette darkDesktop()
{
    return desktopPalette("#f0f0f0", "#323232", "#4b4b4b", "#2a2a2a", "#212121", "#191919");
}

// The current palette is saved in the initializer, before setPalette replaces it, so the
// destructor can restore it.
ApplicationPalette::ApplicationPalette(const QPalette &palette) : before_(QApplication::palette())
{
    QApplication::setPalette(palette);
}

ApplicationPalette::~ApplicationPalette()
{
    QApplication::setPalette(before_);
}

} // namespace support
