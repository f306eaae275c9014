// The two-digit game: two spins of 29 digits each, 150 ms apart, a one-second pause between
// them, then the page picture, "大当たり" and a comment. Between draws the marker bobs and slides.

#include "pages.h"

#include <array>

using enum toolkit::TColor;
using enum toolkit::TCursor;
using toolkit::TFont;

namespace {

constexpr auto rows = std::to_array<ControlRow>({
    {.name = "Panel2",
     .parent = "TabSheet1",
     .bounds = {24, 224, 457, 233},
     .control = &TForm1::Panel2},
    {.name = "Panel4",
     .parent = "Panel2",
     .bounds = {144, 176, 241, 49},
     .color = clFuchsia,
     .font = TFont {pages::proportionalGothic, 24, clWindowText},
     .caption = "スタート",
     .cursor = crHandPoint,
     .panel = {.bevelWidth = 5, .borderWidth = 5},
     .onClick = &TForm1::Panel4Click,
     .control = &TForm1::Panel4},
    {.name = "Panel5",
     .parent = "Panel2",
     .bounds = {16, 16, 433, 158},
     .color = clAqua,
     .control = &TForm1::Panel5},
    {.name = "Image1",
     .parent = "Panel5",
     .bounds = {176, 77, 41, 52},
     .image = {.picture = ":/assets/dove.svg", .stretch = true, .transparent = true},
     .control = &TForm1::Image1},
    pages::rulerBox("StaticText3", "Panel5", 0, &TForm1::StaticText3),
    pages::rulerBox("StaticText4", "Panel5", 1, &TForm1::StaticText4),
    pages::rulerBox("StaticText5", "Panel5", 2, &TForm1::StaticText5),
    pages::rulerBox("StaticText6", "Panel5", 3, &TForm1::StaticText6),
    pages::rulerBox("StaticText7", "Panel5", 4, &TForm1::StaticText7),
    pages::rulerBox("StaticText8", "Panel5", 5, &TForm1::StaticText8),
    pages::rulerBox("StaticText9", "Panel5", 6, &TForm1::StaticText9),
    pages::rulerBox("StaticText10", "Panel5", 7, &TForm1::StaticText10),
    pages::rulerBox("StaticText11", "Panel5", 8, &TForm1::StaticText11),
    pages::rulerBox("StaticText12", "Panel5", 9, &TForm1::StaticText12),
    {.name = "Panel3",
     .parent = "TabSheet1",
     .bounds = {24, 24, 457, 193},
     .color = clBlue,
     .control = &TForm1::Panel3},
    {.name = "Image6",
     .parent = "Panel3",
     .visible = false,
     .image = {.picture = ":/assets/sun.svg",
               .stretch = true,
               .transparent = false,
               .align = toolkit::TAlign::alClient},
     .control = &TForm1::Image6},
    pages::winLabel("Label4", "Panel3", 104, 128, clRed, &TForm1::Label4),
    pages::resultBox("StaticText1", "Panel3", 80, 32, clLime, crArrow, &TForm1::StaticText1),
    pages::resultBox("StaticText2", "Panel3", 256, 32, clLime, crArrow, &TForm1::StaticText2),
});

} // namespace

std::span<const ControlRow> pages::twoDigitPageRows()
{
    return rows;
}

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

// First spin: a new digit in the first box on each tick; the tick that counts 30 freezes the box
// and hands over to the pause.
void TForm1::Timer1Timer(TObject *)
{
    const draw::DrawValue value = draw::DrawStep(RandomSource, DrawCounter);
    Image1->SetTop(70);
    if (DrawCounter == 30) {
        DrawCounter = 0;
        StaticText1->SetColor(clRed);
        Timer1->SetEnabled(false);
        Timer2->SetEnabled(true);
        return;
    }
    const draw::DigitRow &row = draw::PickDigit(value);
    Image1->SetLeft(row.markerColumn);
    StaticText1->SetCaption(row.digit);
}

// Pause: one tick, then the second spin.
void TForm1::Timer2Timer(TObject *)
{
    Timer3->SetEnabled(true);
    DrawCounter = 0;
    Timer2->SetEnabled(false);
}

// Second spin: its digits come from a second value taken right after the draw step; the tick that
// counts 30 finishes the draw with the comment for its own value. Every tick unlocks Start.
void TForm1::Timer3Timer(TObject *)
{
    const draw::DrawValue value = draw::DrawStep(RandomSource, DrawCounter);
    Image1->SetTop(70);
    if (DrawCounter == 30) {
        Timer3->SetEnabled(false);
        StaticText2->SetColor(clRed);
        Image6->SetVisible(true);
        Label4->SetVisible(true);
        Timer4->SetEnabled(true);
        Timer5->SetEnabled(true);
        Image1->SetTop(70);
        Image1->SetLeft(380);
        Label5->SetVisible(true);
        Label5->SetCaption(draw::PickComment(value));
    } else {
        const auto secondValue = static_cast<draw::DrawValue>(RandomSource.Next(1000));
        Image1->SetTop(70);
        const draw::DigitRow &row = draw::PickDigit(secondValue);
        Image1->SetLeft(row.markerColumn);
        StaticText2->SetCaption(row.digit);
    }
    Panel4->SetEnabled(true);
}

// Idle bob: down 5 pixels a second, back up from 100.
void TForm1::Timer4Timer(TObject *)
{
    if (Image1->Top() == 100) {
        Image1->SetTop(70);
        return;
    }
    Image1->SetTop(Image1->Top() + 5);
    Image1->Update();
}

// Idle slide: left 20 pixels a second, back to the right from 20.
void TForm1::Timer5Timer(TObject *)
{
    if (Image1->Left() == 20) {
        Image1->SetLeft(380);
        return;
    }
    Image1->SetLeft(Image1->Left() - 20);
    Image1->Update();
}
