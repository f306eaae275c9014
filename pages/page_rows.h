#pragma once

#include "draw/digit_table.h"
#include "marker.h"
#include "tform1.h"
#include "window_keys.h"

#include <array>
#include <string_view>

// Rows that several pages have alike: the boxes of the digit ruler, the result boxes and the label
// "大当たり". The Start panels' key is the key table's startKey (window_keys.h).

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

// The names under which assistive technology knows the result boxes, by place.
inline constexpr std::array<std::string_view, 4> placeNames {"1桁目", "2桁目", "3桁目", "4桁目"};

// A result box: one digit in the large face, centred along the top of a sunken 100 x 100 box.
// Assistive technology calls it by its place and its digit, "1桁目 4", or "1桁目 空欄" while empty.
constexpr ControlRow resultBox(std::string_view name, std::string_view parent, int place, int left,
                               int top, toolkit::TColor color, toolkit::TCursor cursor,
                               TStaticText *TForm1::*member)
{
    return {member,
            {.name = name,
             .parent = parent,
             .bounds = {left, top, 100, 100},
             .color = color,
             .font = toolkit::TFont {proportionalGothic, 96, toolkit::TColor::clWindowText},
             .cursor = cursor,
             .accessible = {.label = placeNames.at(place - 1), .emptyText = "空欄"}},
            TStaticText::Settings {.alignment = toolkit::TAlignment::taCenter,
                                   .autoSize = false,
                                   .borderStyle = toolkit::TStaticBorderStyle::sbsSunken}};
}

// The label "大当たり" that a finished draw shows: large, over the page picture, hidden at start.
// Its showing tells assistive technology the result once: the page's result panel (its name,
// digits and "大当たり") and the comment. While it shows, the Copy key copies the result: the
// digits of `resultBoxes`, in order.
constexpr ControlRow winLabel(std::string_view name, std::string_view parent, int left, int top,
                              toolkit::TColor color, std::array<std::string_view, 4> resultBoxes,
                              TLabel *TForm1::*member)
{
    return {member,
            {.name = name,
             .parent = parent,
             .bounds = {left, top, 235, 64},
             .font = toolkit::TFont {proportionalGothic, 64, color},
             .caption = "大当たり",
             .visible = false,
             .accessible = {.announces = {parent, "Label5"}},
             .copies = resultBoxes},
            TLabel::Settings {.transparent = true, .autoSize = true}};
}

} // namespace pages
