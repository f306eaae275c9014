#pragma once

#include "colors.h"

#include <QFont>
#include <QStringList>
#include <optional>
#include <string_view>

namespace toolkit {

// A stored font: face name as stored, character height in pixels (without internal leading) and
// colour. Every font is regular and uses the Shift-JIS character set.
struct TFont {
    std::string_view name; // UTF-8
    int height = 12;
    TColor color = TColor::clWindowText;

    friend constexpr bool operator==(const TFont &, const TFont &) = default;
};

// The installed family that draws a stored face. The two Japanese gothic faces, proportional and
// fixed-pitch, are drawn by the first of their stand-ins in `installed` (the IPA fonts, Noto Sans
// CJK JP, VL Gothic, Takao, each in the matching form), else by the first of `japanese`, the
// families that have Japanese; nothing if neither has one. Any other name is drawn as it is.
std::optional<QString> resolveFace(std::string_view stored, const QStringList &installed,
                                   const QStringList &japanese);

// The Qt font for a stored one, in the family its face resolves to on this system. Each face is
// resolved once per run, so that no font needs a fallback look-up of its own; when no Japanese
// font is installed at all, the first call says on standard error which package to install.
QFont toQFont(const TFont &font);

// The width of `text`, where it is known without loading the face: in a fixed-pitch Japanese
// face drawn by one of its stand-ins, a full-width character is as wide as the character height
// and any other half as wide.
std::optional<int> knownWidth(const TFont &font, const QString &text);

} // namespace toolkit
