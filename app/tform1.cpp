/*
 * Builds the main window from constant row tables: the form's own row and settings, then its
 * controls, its layout and its timers. It binds the activate handler, which puts both markers back
 * at rest.
 */
#include "pages/tform1.h"

#include "pages/marker.h"
#include "pages/page_rows.h"
#include "pages/pages.h"
#include "window_rows.h"

#include <array>

namespace {

constexpr auto iconImages
    = std::to_array<std::string_view>({":/assets/icon.png", ":/assets/icon.svg"});

constexpr toolkit::ControlInit formRow {
    .name = "Form1",
    .bounds = {-4, -4, 808, 580},
    .color = toolkit::TColor::clOlive,
    .font = toolkit::TFont {pages::proportionalGothic, 12, toolkit::TColor::clWindowText},
    .caption = "ポルミカ",
};

constexpr toolkit::FormSettings formSettings {
    .className = "TForm1", .icon = iconImages, .listSeparator = "、"};

} // namespace

TForm1::TForm1(toolkit::TimerService &timers, toolkit::ErrorBox &errorBox, const draw::Clock &clock)
    : TForm(formRow, formSettings, timers, errorBox),
      RandomSource(clock)
{
    // The window's rows come first; they create PageControl1 and the three tab sheets that hold
    // the pages.
    toolkit::buildControls<TForm1>(*this, app::windowRows());
    toolkit::buildControls<TForm1>(*this, pages::twoDigitPageRows());
    toolkit::buildControls<TForm1>(*this, pages::threeDigitPageRows());
    toolkit::buildControls<TForm1>(*this, pages::fourDigitPageRows());
    // Runs only once every control row has been built.
    finishLayout();
    toolkit::buildTimers<TForm1>(*this, app::timerRows());
    OnActivate = toolkit::bindHandler<TForm1>(*this, &TForm1::FormActivate, this);
}

// Start-up: reset the shared counter and put both markers at their resting position.
void TForm1::FormActivate(TObject *)
{
    // Both markers share markerTop and restingLeft, so they start stacked at one spot.
    DrawCounter = 0;
    Image1->SetTop(pages::markerTop);
    Image1->SetLeft(pages::restingLeft);
    Image2->SetTop(pages::markerTop);
    Image2->SetLeft(pages::restingLeft);
}
