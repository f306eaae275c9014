#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace toolkit {

// The written names of an enum's values, in the order of the values: one table per enum, kept
// beside the enum, which the layout dump, the scenario runner and assistive technology all read.
// Each enum specialises this with `static constexpr std::array<std::string_view, N> names`.
template<class Enum> struct EnumNames;

template<class Enum> constexpr std::string_view nameOf(Enum value)
{
    constexpr const auto &names = EnumNames<Enum>::names;
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view("?");
}

} // namespace toolkit
