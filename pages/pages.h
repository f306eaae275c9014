#pragma once

#include "app/tform1.h"

#include <span>
#include <string_view>

namespace pages {

// The two stored faces: the proportional Japanese gothic and its fixed-pitch form.
inline constexpr std::string_view proportionalGothic = "ＭＳ Ｐゴシック";
inline constexpr std::string_view fixedGothic = "ＭＳ ゴシック";

// Each page's controls, in creation order.
std::span<const ControlRow> twoDigitPageRows();
std::span<const ControlRow> threeDigitPageRows();
std::span<const ControlRow> fourDigitPageRows();

// A box of the digit ruler: the box for a digit stands at that digit's marker column.
constexpr ControlRow rulerBox(std::string_view name, std::string_view parent, int digit,
                              TStaticText *TForm1::*member)
{
    return {.name = name,
            .parent = parent,
            .bounds = {draw::DigitTable[digit].markerColumn, 20, 40, 50},
            .color = toolkit::TColor::clLime,
            .font = toolkit::TFont {proportionalGothic, 48, toolkit::TColor::clWindowText},
            .caption = draw::DigitTable[digit].digit,
            .staticText = {.alignment = toolkit::TAlignment::taCenter,
                           .autoSize = false,
                           .borderStyle = toolkit::TStaticBorderStyle::sbsSunken},
            .control = member};
}

// A result box: one digit in the large face, centred along the top of a sunken 100 x 100 box.
constexpr ControlRow resultBox(std::string_view name, std::string_view parent, int left, int top,
                               toolkit::TColor color, toolkit::TCursor cursor,
                               TStaticText *TForm1::*member)
{
    return {.name = name,
            .parent = parent,
            .bounds = {left, top, 100, 100},
            .color = color,
            .font = toolkit::TFont {proportionalGothic, 96, toolkit::TColor::clWindowText},
            .cursor = cursor,
            .staticText = {.alignment = toolkit::TAlignment::taCenter,
                           .autoSize = false,
                           .borderStyle = toolkit::TStaticBorderStyle::sbsSunken},
            .control = member};
}

// The label "大当たり" that a finished draw shows: large, over the page picture, hidden at start.
constexpr ControlRow winLabel(std::string_view name, std::string_view parent, int left, int top,
                              toolkit::TColor color, TLabel *TForm1::*member)
{
    return {.name = name,
            .parent = parent,
            .bounds = {left, top, 235, 64},
            .font = toolkit::TFont {proportionalGothic, 64, color},
            .caption = "大当たり",
            .visible = false,
            .label = {.transparent = true, .autoSize = true},
            .control = member};
}

} // namespace pages
