// The three-digit game: one digit every three seconds while the page picture blinks, "大当たり"
// and a comment with the third, and a closing tick three seconds later. Before each draw's first
// digit the marker slides along the ruler.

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

// The reveal's closing tick, three seconds after the third digit, counts this.
constexpr draw::DrawCount closingCount = 4;

constexpr ControlRow tab {
    &TForm1::TabSheet2, {.name = "TabSheet2", .parent = "PageControl1", .caption = "ナンバーズ3"}};

// The result boxes in the order of their places: what the page's result is made of.
constexpr auto resultBoxes
    = std::to_array<std::string_view>({"StaticText33", "StaticText34", "StaticText35"});

// The page's result; the game sells box bets.
constexpr PageResult result {
    .game = tab.common.caption, .boxes = resultBoxes, .sellsBoxBets = true};

constexpr auto controls = std::to_array<ControlRow>({
    {&TForm1::Panel12,
     {.name = "Panel12",
      .parent = "TabSheet2",
      .bounds = {24, 24, 457, 193},
      .color = clBlue,
      .accessible = {.label = "ナンバーズ3の結果"}}},
    {&TForm1::Image7,
     {.name = "Image7", .parent = "Panel12", .visible = false, .accessible = decoration},
     TImage::Settings {
         .picture = ":/assets/starburst.svg", .stretch = true, .align = toolkit::TAlign::alClient}},
    winLabel("Label6", "Panel12", 104, 128, clLime, result, &TForm1::Label6),
    resultBox<1>("StaticText33", "Panel12", 32, 32, clTeal, crNo, &TForm1::StaticText33),
    resultBox<2>("StaticText34", "Panel12", 176, 32, clTeal, crNo, &TForm1::StaticText34),
    resultBox<3>("StaticText35", "Panel12", 320, 32, clTeal, crNo, &TForm1::StaticText35),
    // Its caption lies under the ruler panel and is never seen.
    {&TForm1::Panel6,
     {.name = "Panel6",
      .parent = "TabSheet2",
      .bounds = {24, 224, 457, 241},
      .caption = "Panel2",
      .accessible = {.captionCovered = true}}},
    {&TForm1::Panel7,
     {.name = "Panel7",
      .parent = "Panel6",
      .bounds = {144, 176, 249, 58},
      .color = clFuchsia,
      .font = TFont {proportionalGothic, 24, clWindowText},
      .caption = "スタート",
      .cursor = crHandPoint,
      .accessible = {.label = "ナンバーズ3"},
      .shortcut = startKey.keys},
     TPanel::Settings {.bevelOuter = TBevelCut::bvRaised,
                       .bevelInner = TBevelCut::bvLowered,
                       .bevelWidth = 2,
                       .borderWidth = 2,
                       .borderStyle = toolkit::TBorderStyle::bsSingle},
     &TForm1::Panel7Click},
    {&TForm1::Panel8,
     {.name = "Panel8",
      .parent = "Panel6",
      .bounds = {16, 16, 433, 158},
      .color = clAqua,
      .accessible = rulerGroup}},
    {&TForm1::Image2,
     {.name = "Image2", .parent = "Panel8", .bounds = {176, 77, 41, 52}, .accessible = decoration},
     TImage::Settings {.picture = ":/assets/toddler.svg", .stretch = true, .transparent = true}},
    rulerBox("StaticText13", "Panel8", 0, &TForm1::StaticText13),
    rulerBox("StaticText14", "Panel8", 1, &TForm1::StaticText14),
    rulerBox("StaticText15", "Panel8", 2, &TForm1::StaticText15),
    rulerBox("StaticText16", "Panel8", 3, &TForm1::StaticText16),
    rulerBox("StaticText17", "Panel8", 4, &TForm1::StaticText17),
    rulerBox("StaticText18", "Panel8", 5, &TForm1::StaticText18),
    rulerBox("StaticText19", "Panel8", 6, &TForm1::StaticText19),
    rulerBox("StaticText20", "Panel8", 7, &TForm1::StaticText20),
    rulerBox("StaticText21", "Panel8", 8, &TForm1::StaticText21),
    rulerBox("StaticText22", "Panel8", 9, &TForm1::StaticText22),
});

// The reveal, the marker slide and the blink of the page picture.
constexpr auto timers = std::to_array<TimerRow>({
    {.name = "Timer6",
     .interval = 3000,
     .enabled = false,
     .onTimer = &TForm1::Timer6Timer,
     .timer = &TForm1::Timer6},
    {.name = "Timer7",
     .interval = 100,
     .enabled = true,
     .onTimer = &TForm1::Timer7Timer,
     .timer = &TForm1::Timer7},
    {.name = "Timer8",
     .interval = 200,
     .enabled = false,
     .onTimer = &TForm1::Timer8Timer,
     .timer = &TForm1::Timer8},
});

// The reveal counts and starts the count again on its closing tick; the slide and the blink leave
// it. The reveal and the slide move the marker.
constexpr auto tickEffects = std::to_array<TickEffect>({
    {.timer = "Timer6", .counter = Counts, .resetAt = closingCount, .moves = "Image2"},
    {.timer = "Timer7", .counter = Keeps, .moves = "Image2"},
    {.timer = "Timer8", .counter = Keeps},
});

} // namespace

constexpr Page pages::threeDigitPage {
    .tab = tab,
    .controls = controls,
    .timers = timers,
    .tickEffects = tickEffects,
};

// Start: reset the counter, start the reveal, the slide and the blink, lock Start and clear the
// result.
void TForm1::Panel7Click(TObject *)
{
    DrawCounter = 0;
    Timer6->SetEnabled(true);
    Timer7->SetEnabled(true);
    Timer8->SetEnabled(true);
    Panel7->SetEnabled(false);
    StaticText33->SetCaption("");
    StaticText34->SetCaption("");
    StaticText35->SetCaption("");
    StaticText33->SetColor(clTeal);
    StaticText34->SetColor(clTeal);
    StaticText35->SetColor(clTeal);
    Image7->SetVisible(false);
    Label6->SetVisible(false);
    Label5->SetVisible(false);
}

// Reveal: the count picks the box; the third digit also finishes the draw with its comment, and
// the closing tick ends the sequence.
void TForm1::Timer6Timer(TObject *)
{
    const draw::DrawValue value = draw::DrawStep(RandomSource, DrawCounter);
    Image2->SetTop(markerTop);
    Image7->SetVisible(true);
    Timer7->SetEnabled(false);
    Timer8->SetEnabled(true);
    if (DrawCounter == closingCount) {
        DrawCounter = 0;
        Timer6->SetEnabled(false);
        return;
    }
    const draw::DigitRow &row = draw::PickDigit(value);
    Image2->SetLeft(markerColumns[row.index]);
    switch (DrawCounter) {
    case 1:
        StaticText33->SetCaption(row.digit);
        StaticText33->SetColor(clRed);
        break;
    case 2:
        StaticText34->SetCaption(row.digit);
        StaticText34->SetColor(clRed);
        break;
    case 3:
        StaticText35->SetCaption(row.digit);
        StaticText35->SetColor(clRed);
        Timer8->SetEnabled(false);
        Label6->SetVisible(true);
        Label5->SetVisible(true);
        Panel7->SetEnabled(true);
        Label5->SetCaption(draw::PickComment(value));
        break;
    default:
        break;
    }
}

// Marker slide: left 20 pixels every tick, back to the resting Left from the turning point.
void TForm1::Timer7Timer(TObject *)
{
    if (Image2->Left() == slideTurn) {
        Image2->SetLeft(restingLeft);
        return;
    }
    Image2->SetLeft(Image2->Left() - slideStep);
    Image2->Update();
}

// Blink of the page picture.
void TForm1::Timer8Timer(TObject *)
{
    Image7->SetVisible(!Image7->Visible());
}
