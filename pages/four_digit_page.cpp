// The four-digit game: one digit every two seconds while the page picture blinks, then the
// picture, "大当たり" and a comment with the fourth.

#include "page_rows.h"
#include "pages.h"

#include <array>

using enum toolkit::TColor;
using enum toolkit::TCursor;
using toolkit::TBevelCut;
using toolkit::TFont;
using namespace pages;
using enum TickEffect::Counter;

namespace {

// A count past the last digit, which the reveal reaches only when another page's draw has moved
// the counter: it stops the reveal unfinished.
constexpr draw::DrawCount givingUpCount = 5;

constexpr ControlRow tab {&TForm1::TabSheet3,
                          {.name = "TabSheet3",
                           .parent = "PageControl1",
                           .font = TFont {proportionalGothic, 12, clGreen},
                           .caption = "ナンバーズ4"}};

// The result boxes in the order of their places: what the page's result is made of.
constexpr auto resultBoxes = std::to_array<std::string_view>(
    {"StaticText36", "StaticText37", "StaticText38", "StaticText39"});

// The page's result; the game sells box bets.
constexpr PageResult result {
    .game = tab.common.caption, .boxes = resultBoxes, .sellsBoxBets = true};

constexpr auto controls = std::to_array<ControlRow>({
    {&TForm1::Panel13,
     {.name = "Panel13",
      .parent = "TabSheet3",
      .bounds = {24, 24, 453, 369},
      .color = clBlue,
      .accessible = {.label = "ナンバーズ4の結果"}}},
    {&TForm1::Image8,
     {.name = "Image8", .parent = "Panel13", .accessible = decoration},
     TImage::Settings {.picture = ":/assets/heart-plaque.svg",
                       .stretch = true,
                       .align = toolkit::TAlign::alClient}},
    winLabel("Label7", "Panel13", 112, 224, clBlack, result, &TForm1::Label7),
    resultBox<1>("StaticText36", "Panel13", 8, 88, clTeal, crNo, &TForm1::StaticText36),
    resultBox<2>("StaticText37", "Panel13", 120, 88, clTeal, crNo, &TForm1::StaticText37),
    resultBox<3>("StaticText38", "Panel13", 232, 88, clTeal, crNo, &TForm1::StaticText38),
    resultBox<4>("StaticText39", "Panel13", 344, 88, clTeal, crNo, &TForm1::StaticText39),
    {&TForm1::Panel9,
     {.name = "Panel9",
      .parent = "TabSheet3",
      .bounds = {104, 400, 297, 57},
      .color = clAqua,
      .font = TFont {proportionalGothic, 29, clGreen},
      .caption = "スタート",
      .cursor = crHandPoint,
      .accessible = {.label = "ナンバーズ4"},
      .shortcut = startKey.keys},
     TPanel::Settings {.bevelOuter = TBevelCut::bvLowered,
                       .bevelInner = TBevelCut::bvLowered,
                       .bevelWidth = 3,
                       .borderWidth = 3,
                       .borderStyle = toolkit::TBorderStyle::bsSingle},
     &TForm1::Panel9Click},
});

// The reveal and the blink of the page picture.
constexpr auto timers = std::to_array<TimerRow>({
    {.name = "Timer9",
     .interval = 2000,
     .enabled = false,
     .onTimer = &TForm1::Timer9Timer,
     .timer = &TForm1::Timer9},
    {.name = "Timer10",
     .interval = 200,
     .enabled = false,
     .onTimer = &TForm1::Timer10Timer,
     .timer = &TForm1::Timer10},
});

// The reveal counts and starts the count again when it gives up; the blink leaves it.
constexpr auto tickEffects = std::to_array<TickEffect>({
    {.timer = "Timer9", .counter = Counts, .resetAt = givingUpCount},
    {.timer = "Timer10", .counter = Keeps},
});

} // namespace

constexpr Page pages::fourDigitPage {
    .tab = tab,
    .controls = controls,
    .timers = timers,
    .tickEffects = tickEffects,
};

// Start: reset the counter, clear the result in lime, hide the picture, start the reveal and the
// blink, lock Start.
void TForm1::Panel9Click(TObject *)
{
    DrawCounter = 0;
    StaticText36->SetCaption("");
    StaticText37->SetCaption("");
    StaticText38->SetCaption("");
    StaticText39->SetCaption("");
    StaticText36->SetColor(clLime);
    StaticText37->SetColor(clLime);
    StaticText38->SetColor(clLime);
    StaticText39->SetColor(clLime);
    Image8->SetVisible(false);
    Label5->SetVisible(false);
    Label7->SetVisible(false);
    Timer9->SetEnabled(true);
    Timer10->SetEnabled(true);
    Panel9->SetEnabled(false);
}

// Reveal: the count picks the box; the fourth digit finishes the draw with its comment. The
// giving-up count, possible only when another page moved the counter, stops the reveal unfinished.
void TForm1::Timer9Timer(TObject *)
{
    const draw::DrawValue value = draw::DrawStep(RandomSource, DrawCounter);
    Timer10->SetEnabled(true);
    if (DrawCounter == givingUpCount) {
        DrawCounter = 0;
        Timer9->SetEnabled(false);
        return;
    }
    const draw::DigitRow &row = draw::PickDigit(value);
    switch (DrawCounter) {
    case 1:
        StaticText36->SetCaption(row.digit);
        StaticText36->SetColor(clRed);
        break;
    case 2:
        StaticText37->SetCaption(row.digit);
        StaticText37->SetColor(clRed);
        break;
    case 3:
        StaticText38->SetCaption(row.digit);
        StaticText38->SetColor(clRed);
        break;
    case 4:
        StaticText39->SetCaption(row.digit);
        StaticText39->SetColor(clRed);
        Timer9->SetEnabled(false);
        Timer10->SetEnabled(false);
        Label7->SetVisible(true);
        Label5->SetVisible(true);
        Panel9->SetEnabled(true);
        Image8->SetVisible(true);
        Label5->SetCaption(draw::PickComment(value));
        break;
    default:
        break;
    }
}

// Blink of the page picture.
void TForm1::Timer10Timer(TObject *)
{
    Image8->SetVisible(!Image8->Visible());
}
