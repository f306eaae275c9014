#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace draw {

// How many different numbers a "box" bet on these digits covers: every order of the digits, as
// many as there are distinct arrangements of them. Three digits that all differ give 6, a pair 3;
// four digits 24, 12 with a pair, 6 with two pairs, 4 with three the same. 1 means every order is
// the same number, so a box bet is not sold and only the straight bet stays. Nothing for digits
// that are not all digits, such as a place left empty.
constexpr std::optional<int> boxWays(std::string_view digits)
{
    std::array<int, 10> counts {};
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        ++counts[digit - '0'];
    }
    // n! / (c0! c1! ... c9!), built up one digit at a time so that no factorial grows large: the
    // k-th digit of its kind placed among the first `placed` digits multiplies by placed / k.
    long long ways = 1;
    int placed = 0;
    for (const int count : counts) {
        for (int k = 1; k <= count; ++k) {
            ++placed;
            ways = ways * placed / k;
        }
    }
    return digits.empty() ? std::nullopt : std::optional<int>(static_cast<int>(ways));
}

} // namespace draw
