// The window itself: its frame, its own controls around the pages (the header pictures, the
// comment label, the page control and the close button), its constructor and its start-up
// handler.

#include "tform1.h"

#include "marker.h"
#include "pages.h"

#include <array>

using enum toolkit::TColor;
using enum toolkit::TCursor;
using namespace pages;

namespace {

// Both files of the window's icon, handed to the form as its icon list in formSettings.
constexpr auto iconImages
    = std::to_array<std::string_view>({":/assets/icon.png", ":/assets/icon.svg"});

// The form's own row, given to TForm's constructor before any control exists; "Form1" is the
// parent that the header and close-button rows name.
constexpr toolkit::ControlInit formRow {
    .name = "Form1",
    .bounds = {-4, -4, 808, 580},
    .color = clOlive,
    .font = toolkit::TFont {proportionalGothic, 12, clWindowText},
    .caption = "ポルミカ",
};

// The toolkit fills %1 and %2: for shortcutHint, the key and then the caption, which gives "Alt+S
// でスタート" on a Start panel.
constexpr toolkit::FormSettings formSettings {
    .className = "TForm1",
    .icon = iconImages,
    .listSeparator = "、",
    .shortcutHint = "%1 で%2",
    .copiedNotice = "%1 をコピーしました",
    .nothingToCopyNotice = "コピーする結果がまだありません",
    // A result box left empty keeps its place in a copied result: "6-7".
    .emptyPlaceMark = "-",
};

// Made before the pages' tabs.
constexpr auto headerRows = std::to_array<ControlRow>({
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
      .font = toolkit::TFont {fixedGothic, 29, clBlack},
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
});

// Made after the pages' tabs, before the pages' controls.
constexpr auto closeButtonRows = std::to_array<ControlRow>({
    {&TForm1::BitBtn1,
     {.name = "BitBtn1",
      .parent = "Form1",
      .bounds = {576, 416, 113, 57},
      .caption = "閉じる(&C)",
      .cursor = crHandPoint},
     TBitBtn::Settings {.kind = toolkit::TBitBtnKind::bkClose}},
});

} // namespace

// The order matters because each row names its parent. First the header rows, which include
// PageControl1. Then every page's tab, which names PageControl1. Then the close button. Then each
// page's controls, which name the tabs. With three pages that makes 2·3 + 2 = 8 spans.
std::vector<std::span<const ControlRow>> pages::windowControlRows()
{
    std::vector<std::span<const ControlRow>> rows {headerRows};
    // Each tab is a single row, so it is taken as a span of length 1 over the Page's own tab
    // field.
    for (const Page *page : windowPages)
        rows.emplace_back(&page->tab, 1);
    rows.emplace_back(closeButtonRows);
    for (const Page *page : windowPages)
        rows.push_back(page->controls);
    return rows;
}

// One span per page, in page order; the constructor builds these only after every control exists.
std::vector<std::span<const TimerRow>> pages::windowTimerRows()
{
    std::vector<std::span<const TimerRow>> rows;
    for (const Page *page : windowPages)
        rows.push_back(page->timers);
    return rows;
}

// Walks up from the control itself through its parents and returns the page whose tab is the first
// match. It returns null for anything under no tab, such as BitBtn1 or the form.
const Page *pages::pageOf(const toolkit::TControl &control)
{
    for (const toolkit::TControl *inner = &control; inner; inner = inner->Parent()) {
        for (const Page *page : windowPages) {
            if (inner->Name() == page->tab.common.name)
                return page;
        }
    }
    return nullptr;
}

// The members are built after TForm in declaration order, RandomSource and then History, both on
// the same clock.
TForm1::TForm1(toolkit::TimerService &timers, toolkit::ErrorBox &errorBox, const draw::Clock &clock)
    : TForm(formRow, formSettings, timers, errorBox),
      RandomSource(clock),
      History(*this, clock)
{
    for (std::span<const ControlRow> rows : windowControlRows())
        toolkit::buildControls<TForm1>(*this, rows);
    // Runs once every control is built and before any timer is.
    finishLayout();
    for (std::span<const TimerRow> rows : windowTimerRows())
        toolkit::buildTimers<TForm1>(*this, rows);
    // The handler is bound last, when the markers and counter it sets all exist.
    OnActivate = toolkit::bindHandler<TForm1>(*this, &TForm1::FormActivate, this);
}

// Start-up: reset the shared counter and put both markers at their resting position.
void TForm1::FormActivate(TObject *)
{
    // Image1 is the two-digit page's marker and Image2 the three-digit page's; restingLeft is
    // where their slides return.
    DrawCounter = 0;
    Image1->SetTop(markerTop);
    Image1->SetLeft(restingLeft);
    Image2->SetTop(markerTop);
    Image2->SetLeft(restingLeft);
}
