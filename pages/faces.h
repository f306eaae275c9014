#pragma once

#include <string_view>

namespace pages {

// The window's two stored faces: the proportional Japanese gothic and its fixed-pitch form.
inline constexpr std::string_view proportionalGothic = "ＭＳ Ｐゴシック";
inline constexpr std::string_view fixedGothic = "ＭＳ ゴシック";

} // namespace pages
