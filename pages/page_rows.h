#pragma once

#include "draw/digit_table.h"
#include "marker.h"
#include "tform1.h"
#include "window_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// Rows that several pages have alike: the boxes of the digit ruler, the result boxes and the label
// "大当たり" with the page's result. The Start panels' key is the key table's startKey
// (window_keys.h).

namespace pages {

// Left out for assistive technology: the boxes of the digit ruler, which their panel names as one
// group; the marker under the ruler, which only repeats the drawn digit; the pictures that blink
// while a draw runs.
inline constexpr toolkit::AccessibleInit decoration {.decoration = true};
inline constexpr toolkit::AccessibleInit rulerGroup {.label = "0から9までの数字の目盛り"};

// A box of the digit ruler: the box for a digit stands at that digit's marker column.
constexpr ControlRow rulerBox(std::string_view name, std::string_view parent, int digit,
                              TStaticText *TForm1::*member)
{
    using enum toolkit::TColor;
    return {member,
            {.name = name,
             .parent = parent,
             .bounds = {markerColumns.at(digit), 20, 40, 50},
             .color = clLime,
             .font = toolkit::TFont {proportionalGothic, 48, clWindowText},
             .caption = draw::DigitTable.at(digit).digit,
             .accessible = decoration},
            TStaticText::Settings {.alignment = toolkit::TAlignment::taCenter,
                                   .autoSize = false,
                                   .borderStyle = toolkit::TStaticBorderStyle::sbsSunken}};
}

namespace detail {

constexpr std::size_t decimalLength(int number)
{
    std::size_t length = 1;
    for (; number >= 10; number /= 10)
        ++length;
    return length;
}

inline constexpr std::string_view placeSuffix = "桁目";

// The characters of "N桁目" for the place N.
template<int Place>
inline constexpr auto placeNameText = [] {
    static_assert(Place >= 1, "places count from 1");
    std::array<char, decimalLength(Place) + placeSuffix.size()> text {};
    int number = Place;
    for (std::size_t i = decimalLength(Place); i-- > 0; number /= 10)
        text[i] = static_cast<char>('0' + number % 10);
    std::ranges::copy(placeSuffix, text.begin() + decimalLength(Place));
    return text;
}();

} // namespace detail

// The name under which assistive technology knows the result box at `Place`, the first being 1:
// "1桁目", "2桁目", and so on for as many places as a page has.
template<int Place>
inline constexpr std::string_view placeName {detail::placeNameText<Place>.data(),
                                             detail::placeNameText<Place>.size()};

// A result box at `Place` of its page, the first being 1: one digit in the large face, centred
// along the top of a sunken box, 100 x 100 unless a page with more places wants narrower ones.
// Assistive technology calls it by its place and its digit, "1桁目 4", or "1桁目 空欄" while empty.
template<int Place>
constexpr ControlRow resultBox(std::string_view name, std::string_view parent, int left, int top,
                               toolkit::TColor color, toolkit::TCursor cursor,
                               TStaticText *TForm1::*member, int width = 100)
{
    return {member,
            {.name = name,
             .parent = parent,
             .bounds = {left, top, width, 100},
             .color = color,
             .font = toolkit::TFont {proportionalGothic, 96, toolkit::TColor::clWindowText},
             .cursor = cursor,
             .accessible = {.label = placeName<Place>, .emptyText = "空欄"}},
            TStaticText::Settings {.alignment = toolkit::TAlignment::taCenter,
                                   .autoSize = false,
                                   .borderStyle = toolkit::TStaticBorderStyle::sbsSunken}};
}

// What a page's result is: the game it is a result of (the caption of the page's tab), its result
// boxes in the order of their places, and whether the game sells a result as a box bet too (any
// order of its digits), so that the list of results tells how many orders one covers.
struct PageResult {
    std::string_view game;
    std::span<const std::string_view> boxes;
    bool sellsBoxBets = false;
};

// The label "大当たり" that a finished draw shows: large, over the page picture, hidden at start.
// Its showing completes the page's result: assistive technology is told it once, in the words of
// the page's result panel (its name, digits and "大当たり") and of the comment; while it shows,
// the Copy key copies it, the digits of its boxes in order, each box left empty keeping its
// place; and the list of results lists it. The page file owns the boxes' list.
constexpr ControlRow winLabel(std::string_view name, std::string_view parent, int left, int top,
                              toolkit::TColor color, const PageResult &result,
                              TLabel *TForm1::*member)
{
    return {member,
            {.name = name,
             .parent = parent,
             .bounds = {left, top, 235, 64},
             .font = toolkit::TFont {proportionalGothic, 64, color},
             .caption = "大当たり",
             .visible = false,
             .result = {.places = result.boxes,
                        .told = {parent, "Label5"},
                        .title = result.game,
                        .remark = result.sellsBoxBets ? &boxBetText : nullptr}},
            TLabel::Settings {.transparent = true, .autoSize = true}};
}

} // namespace pages
