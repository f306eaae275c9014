#pragma once

#include "colors.h"

#include <QFont>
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

// The Qt font for a stored one. The stored Japanese gothic faces are drawn with the IPA faces of
// the same metrics family; the stored names stay as they are.
QFont toQFont(const TFont &font);

} // namespace toolkit
