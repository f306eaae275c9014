/*
 * Holds the window's control and timer rows as constant tables; TForm1's constructor reads them
 * through windowRows and timerRows. Each control row pairs a TForm1 member with its common
 * settings (name, parent, bounds, font, caption) and, where it has them, its control kind's own
 * settings. Each timer row names the member and the handler it drives.
 */
#include "window_rows.h"

#include "pages/page_rows.h"

#include <array>

using enum toolkit::TColor;
using enum toolkit::TCursor;
using pages::fixedGothic;
using pages::proportionalGothic;
using toolkit::TFont;

namespace {

// A parent comes before its children: PageControl1 precedes the TabSheets that name it as their
// parent. Label5 starts hidden and sizes itself to its caption, so its width and height are given
// as 0. The three TabSheets give no bounds.
constexpr auto windowControlRows = std::to_array<ControlRow>({
    {&TForm1::Image5,
     {.name = "Image5",
      .parent = "Form1",
      .bounds = {530, 24, 199, 105},
      .accessible = {.label = "「ポルミカ」の題字"}},
     TImage::Settings {.picture = ":/assets/title.png", .stretch = true, .transparent = true}},
    {&TForm1::Image4,
     {.name = "Image4",
      .parent = "Form1",
      .bounds = {530, 144, 201, 185},
      .accessible = {.label = "クマに乗った子どもの絵"}},
     TImage::Settings {
         .picture = ":/assets/child-on-bear.svg", .stretch = true, .transparent = true}},
    {&TForm1::Label5,
     {.name = "Label5",
      .parent = "Form1",
      .bounds = {536, 336, 0, 0},
      .font = TFont {fixedGothic, 29, clBlack},
      .caption = "これでいいかな",
      .visible = false},
     TLabel::Settings {.transparent = true, .autoSize = true}},
    {&TForm1::PageControl1,
     {.name = "PageControl1",
      .parent = "Form1",
      .bounds = {8, 0, 513, 497},
      .cursor = crHandPoint,
      .accessible = {.label = "ゲームの選択"}},
     TPageControl::Settings {.activePage = "TabSheet1"}},
    {&TForm1::TabSheet1,
     {.name = "TabSheet1", .parent = "PageControl1", .caption = "ナンバーズ3 ミニ"}},
    {&TForm1::TabSheet2, {.name = "TabSheet2", .parent = "PageControl1", .caption = "ナンバーズ3"}},
    {&TForm1::TabSheet3,
     {.name = "TabSheet3",
      .parent = "PageControl1",
      .font = TFont {proportionalGothic, 12, clGreen},
      .caption = "ナンバーズ4"}},
    {&TForm1::BitBtn1,
     {.name = "BitBtn1",
      .parent = "Form1",
      .bounds = {576, 416, 113, 57},
      .caption = "閉じる(&C)",
      .cursor = crHandPoint},
     TBitBtn::Settings {.kind = toolkit::TBitBtnKind::bkClose}},
});

// Only Timer4, Timer5 and Timer7 start enabled; the other seven stay off until something enables
// them.
constexpr auto windowTimerRows = std::to_array<TimerRow>({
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

} // namespace

// The span views a static constexpr array, so it stays valid for the whole program.
std::span<const ControlRow> app::windowRows()
{
    return windowControlRows;
}

std::span<const TimerRow> app::timerRows()
{
    return windowTimerRows;
}
