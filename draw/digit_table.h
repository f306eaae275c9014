#pragma once

#include "draw_step.h"

#include <array>
#include <string_view>

namespace draw {

// One row of the table that maps a drawn value to a digit and to the comment shown when a draw
// finishes.
struct DigitRow {
    DrawValue last; // the row takes the values up to and including this one
    int index; // the row's place in the table, 0..9, the same as its digit's value
    std::string_view digit; // UTF-8
    std::string_view comment; // UTF-8
};

// Row 0 takes 0..100 (101 values), rows 1 to 8 take 100 values each, row 9 takes 901..999.
inline constexpr std::array<DigitRow, 10> DigitTable {{
    {100, 0, "0", "どうだい！"},
    {200, 1, "1", "いいかな？"},
    {300, 2, "2", "買ってみる？"},
    {400, 3, "3", "おすすめだよ"},
    {500, 4, "4", "いい数字だね"},
    {600, 5, "5", "これはイイネ"},
    {700, 6, "6", "GOODだぜ！"},
    {800, 7, "7", "バッチリだね"},
    {900, 8, "8", "さあ買おうか"},
    {1000, 9, "9", "こりゃいいよ"},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < DigitTable.size(); ++i) {
            if (DigitTable[i].index != static_cast<int>(i))
                return false;
        }
        return true;
    }(),
    "each row's index is its place in the table");

// The row for a value: row 0 for 0..100, otherwise row r for 100r+1..100r+100.
constexpr const DigitRow &PickDigit(DrawValue value)
{
    for (const DigitRow &row : DigitTable) {
        if (value <= row.last)
            return row;
    }
    return DigitTable.back(); // a draw never yields more than 999
}

constexpr std::string_view PickComment(DrawValue value)
{
    return PickDigit(value).comment;
}

} // namespace draw
