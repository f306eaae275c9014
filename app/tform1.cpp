#include "tform1.h"

#include "pages/pages.h"

#include <array>

using enum toolkit::TColor;
using enum toolkit::TCursor;
using toolkit::TFont;

namespace {

constexpr auto iconImages
    = std::to_array<std::string_view>({":/assets/icon.png", ":/assets/icon.svg"});

const toolkit::ControlInit formRow {
    .name = "Form1",
    .bounds = {-4, -4, 808, 580},
    .color = clOlive,
    .font = TFont {pages::proportionalGothic, 12, clWindowText},
    .caption = "ポルミカ",
};

const toolkit::FormProps formProps {.className = "TForm1", .icon = iconImages};

// The window's own controls, in creation order; the pages' contents follow from their files.
constexpr auto windowRows = std::to_array<ControlRow>({
    {.name = "Image5",
     .parent = "Form1",
     .bounds = {530, 24, 199, 105},
     .image = {.picture = ":/assets/title.png", .stretch = true, .transparent = true},
     .control = &TForm1::Image5},
    {.name = "Image4",
     .parent = "Form1",
     .bounds = {530, 144, 201, 185},
     .image = {.picture = ":/assets/child-on-bear.svg", .stretch = true, .transparent = true},
     .control = &TForm1::Image4},
    {.name = "Label5",
     .parent = "Form1",
     .bounds = {536, 336, 0, 0},
     .font = TFont {pages::fixedGothic, 29, clBlack},
     .caption = "これでいいかな",
     .visible = false,
     .label = {.transparent = true, .autoSize = true},
     .control = &TForm1::Label5},
    {.name = "PageControl1",
     .parent = "Form1",
     .bounds = {8, 0, 513, 497},
     .cursor = crHandPoint,
     .pageControl = {.activePage = "TabSheet1"},
     .control = &TForm1::PageControl1},
    {.name = "TabSheet1",
     .parent = "PageControl1",
     .caption = "ナンバーズ3 ミニ",
     .control = &TForm1::TabSheet1},
    {.name = "TabSheet2",
     .parent = "PageControl1",
     .caption = "ナンバーズ3",
     .control = &TForm1::TabSheet2},
    {.name = "TabSheet3",
     .parent = "PageControl1",
     .font = TFont {pages::proportionalGothic, 12, clGreen},
     .caption = "ナンバーズ4",
     .control = &TForm1::TabSheet3},
    {.name = "BitBtn1",
     .parent = "Form1",
     .bounds = {576, 416, 113, 57},
     .caption = "閉じる(&C)",
     .cursor = crHandPoint,
     .bitBtn = {.kind = toolkit::TBitBtnKind::bkClose},
     .control = &TForm1::BitBtn1},
});

constexpr auto timerRows = std::to_array<TimerRow>({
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

TForm1::TForm1(toolkit::TimerService &timers, toolkit::ErrorBox &errorBox, const draw::Clock &clock)
    : TForm(formRow, formProps, timers, errorBox),
      RandomSource(clock)
{
    toolkit::buildControls<TForm1>(*this, windowRows);
    toolkit::buildControls<TForm1>(*this, pages::twoDigitPageRows());
    toolkit::buildControls<TForm1>(*this, pages::threeDigitPageRows());
    toolkit::buildControls<TForm1>(*this, pages::fourDigitPageRows());
    finishLayout();
    toolkit::buildTimers<TForm1>(*this, timerRows);
    OnActivate = toolkit::bindHandler<TForm1>(*this, &TForm1::FormActivate, this);
}

// Start-up: reset the shared counter and put both markers at their resting position.
void TForm1::FormActivate(TObject *)
{
    DrawCounter = 0;
    Image1->SetTop(70);
    Image1->SetLeft(380);
    Image2->SetTop(70);
    Image2->SetLeft(380);
}
