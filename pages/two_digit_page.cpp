// The two-digit game: two spins of 29 digits each, 150 ms apart, a one-second pause between
// them, then the page picture, "大当たり" and a comment. Between draws the marker bobs and slides.

#include "page_rows.h"
#include "pages.h"

#include <array>

using enum toolkit::TColor;
using enum toolkit::TCursor;
using toolkit::TFont;
using namespace pages;
using enum TickEffect::Counter;

namespace {

// The tick of a spin that counts this shows no digit: it ends the spin.
constexpr draw::DrawCount spinEnd = 30;

constexpr ControlRow tab {
    &TForm1::TabSheet1,
    {.name = "TabSheet1", .parent = "PageControl1", .caption = "ナンバーズ3 ミニ"}};

// The result boxes in the order of their places: what the page's result is made of.
constexpr auto resultBoxes = std::to_array<std::string_view>({"StaticText1", "StaticText2"});

// The page's result; the game sells no box bets.
constexpr PageResult result {.game = tab.common.caption, .boxes = resultBoxes};

constexpr auto controls = std::to_array<ControlRow>({
    {&TForm1::Panel2, {.name = "Panel2", .parent = "TabSheet1", .bounds = {24, 224, 457, 233}}},
    {&TForm1::Panel4,
     {.name = "Panel4",
      .parent = "Panel2",
      .bounds = {144, 176, 241, 49},
      .color = clFuchsia,
      .font = TFont {proportionalGothic, 24, clWindowText},
      .caption = "スタート",
      .cursor = crHandPoint,
      .accessible = {.label = "ナンバーズ3 ミニ"},
      .shortcut = startKey.keys},
     TPanel::Settings {.bevelWidth = 5, .borderWidth = 5},
     &TForm1::Panel4Click},
    {&TForm1::Panel5,
     {.name = "Panel5",
      .parent = "Panel2",
      .bounds = {16, 16, 433, 158},
      .color = clAqua,
      .accessible = rulerGroup}},
    {&TForm1::Image1,
     {.name = "Image1", .parent = "Panel5", .bounds = {176, 77, 41, 52}, .accessible = decoration},
     TImage::Settings {.picture = ":/assets/dove.svg", .stretch = true, .transparent = true}},
    rulerBox("StaticText3", "Panel5", 0, &TForm1::StaticText3),
    rulerBox("StaticText4", "Panel5", 1, &TForm1::StaticText4),
    rulerBox("StaticText5", "Panel5", 2, &TForm1::StaticText5),
    rulerBox("StaticText6", "Panel5", 3, &TForm1::StaticText6),
    rulerBox("StaticText7", "Panel5", 4, &TForm1::StaticText7),
    rulerBox("StaticText8", "Panel5", 5, &TForm1::StaticText8),
    rulerBox("StaticText9", "Panel5", 6, &TForm1::StaticText9),
    rulerBox("StaticText10", "Panel5", 7, &TForm1::StaticText10),
    rulerBox("StaticText11", "Panel5", 8, &TForm1::StaticText11),
    rulerBox("StaticText12", "Panel5", 9, &TForm1::StaticText12),
    {&TForm1::Panel3,
     {.name = "Panel3",
      .parent = "TabSheet1",
      .bounds = {24, 24, 457, 193},
      .color = clBlue,
      .accessible = {.label = "ナンバーズ3 ミニの結果"}}},
    {&TForm1::Image6,
     {.name = "Image6", .parent = "Panel3", .visible = false, .accessible = {.label = "太陽の絵"}},
     TImage::Settings {.picture = ":/assets/sun.svg",
                       .stretch = true,
                       .transparent = false,
                       .align = toolkit::TAlign::alClient}},
    winLabel("Label4", "Panel3", 104, 128, clRed, result, &TForm1::Label4),
    resultBox<1>("StaticText1", "Panel3", 80, 32, clLime, crArrow, &TForm1::StaticText1),
    resultBox<2>("StaticText2", "Panel3", 256, 32, clLime, crArrow, &TForm1::StaticText2),
});

// The first spin, the pause between the spins, the second spin, and the idle bob and slide.
constexpr auto timers = std::to_array<TimerRow>({
    {.name = "Timer1",
     .interval = 150,
     .enabled = false,
     .onTimer = &TForm1::Timer1Timer,
     .timer = &TForm1::Timer1},
    {.name = "Timer2",
     .interval = 1000,
     .enabled = false,
     .onTimer = &TForm1::Timer2Timer,
     .timer = &TForm1::Timer2},
    {.name = "Timer3",
     .interval = 150,
     .enabled = false,
     .onTimer = &TForm1::Timer3Timer,
     .timer = &TForm1::Timer3},
    {.name = "Timer4",
     .interval = 1000,
     .enabled = true,
     .onTimer = &TForm1::Timer4Timer,
     .timer = &TForm1::Timer4},
    {.name = "Timer5",
     .interval = 1000,
     .enabled = true,
     .onTimer = &TForm1::Timer5Timer,
     .timer = &TForm1::Timer5},
});

// The first spin counts and starts the count again at its end; the pause starts it again for the
// second spin, which counts and leaves it at its end. The spins and the idle animation move the
// marker.
constexpr auto tickEffects = std::to_array<TickEffect>({
    {.timer = "Timer1", .counter = Counts, .resetAt = spinEnd, .moves = "Image1"},
    {.timer = "Timer2", .counter = Resets},
    {.timer = "Timer3", .counter = Counts, .moves = "Image1"},
    {.timer = "Timer4", .counter = Keeps, .moves = "Image1"},
    {.timer = "Timer5", .counter = Keeps, .moves = "Image1"},
});

} // namespace

constexpr Page pages::twoDigitPage {
    .tab = tab,
    .controls = controls,
    .timers = timers,
    .tickEffects = tickEffects,
};

// Start: reset the counter, lock Start, start the first spin, stop the idle animation and clear
// the result. The marker stays where it is until the first tick.
void TForm1::Panel4Click(TObject *)
{
    DrawCounter = 0;
    Panel4->SetEnabled(false);
    Timer1->SetEnabled(true);
    Timer4->SetEnabled(false);
    Timer5->SetEnabled(false);
    StaticText1->SetCaption("");
    StaticText2->SetCaption("");
    StaticText1->SetColor(clLime);
    StaticText2->SetColor(clLime);
    Image6->SetVisible(false);
    Label4->SetVisible(false);
    Label5->SetVisible(false);
}

// First spin: a new digit in the first box on each tick; the spin's end freezes the box and hands
// over to the pause.
void TForm1::Timer1Timer(TObject *)
{
    const draw::DrawValue value = draw::DrawStep(RandomSource, DrawCounter);
    Image1->SetTop(markerTop);
    if (DrawCounter == spinEnd) {
        DrawCounter = 0;
        StaticText1->SetColor(clRed);
        Timer1->SetEnabled(false);
        Timer2->SetEnabled(true);
        return;
    }
    const draw::DigitRow &row = draw::PickDigit(value);
    Image1->SetLeft(markerColumns[row.index]);
    StaticText1->SetCaption(row.digit);
}

// Pause: one tick, then the second spin.
void TForm1::Timer2Timer(TObject *)
{
    Timer3->SetEnabled(true);
    DrawCounter = 0;
    Timer2->SetEnabled(false);
}

// Second spin: its digits come from a second value taken right after the draw step; the spin's end
// finishes the draw with the comment for its own value. Every tick unlocks Start.
void TForm1::Timer3Timer(TObject *)
{
    const draw::DrawValue value = draw::DrawStep(RandomSource, DrawCounter);
    Image1->SetTop(markerTop);
    if (DrawCounter == spinEnd) {
        Timer3->SetEnabled(false);
        StaticText2->SetColor(clRed);
        Image6->SetVisible(true);
        Label4->SetVisible(true);
        Timer4->SetEnabled(true);
        Timer5->SetEnabled(true);
        Image1->SetTop(markerTop);
        Image1->SetLeft(restingLeft);
        Label5->SetVisible(true);
        Label5->SetCaption(draw::PickComment(value));
    } else {
        const auto secondValue = static_cast<draw::DrawValue>(RandomSource.Next(1000));
        Image1->SetTop(markerTop);
        const draw::DigitRow &row = draw::PickDigit(secondValue);
        Image1->SetLeft(markerColumns[row.index]);
        StaticText2->SetCaption(row.digit);
    }
    Panel4->SetEnabled(true);
}

// Idle bob: down 5 pixels a second, back up to the marker's row from the turning point.
void TForm1::Timer4Timer(TObject *)
{
    if (Image1->Top() == bobTurn) {
        Image1->SetTop(markerTop);
        return;
    }
    Image1->SetTop(Image1->Top() + bobStep);
    Image1->Update();
}

// Idle slide: left 20 pixels a second, back to the resting Left from the turning point.
void TForm1::Timer5Timer(TObject *)
{
    if (Image1->Left() == slideTurn) {
        Image1->SetLeft(restingLeft);
        return;
    }
    Image1->SetLeft(Image1->Left() - slideStep);
    Image1->Update();
}
