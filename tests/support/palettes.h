#pragma once

#include <QPalette>

namespace support {

// Desktop palettes for tests of the system colours, and a way to make one the application's.

// A desktop palette with the given text, face and edge shades (highlight, light, shadow, dark
// shadow), as colour names Qt reads ("#323232").
QPalette desktopPalette(const char *text, const char *face, const char *highlight,
                        const char *light, const char *shadow, const char *darkShadow);

// Qt's own light palette, the program's light defaults.
QPalette lightDesktop();
// Adwaita's dark theme: light text on a dark face whose shades hardly differ from it.
QPalette darkDesktop();

// The application's palette while it lives; the one before comes back when it goes, also when a
// test fails halfway.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette &palette);
    ~ApplicationPalette();
    ApplicationPalette(const ApplicationPalette &) = delete;
    ApplicationPalette &operator=(const ApplicationPalette &) = delete;

private:
    QPalette before_;
};

} // namespace support
