// Where the controls of the program's window lie, read from the window itself, built offscreen,
// so that the scripts that work the real program aim where the controls really are:
//   window_places
//       prints "NAME X Y LEFT TOP WIDTH HEIGHT" for every control, in the order the window makes
//       them: where a click on it lands (a page's lands on its tab) and its box, in the window's
//       coordinates
//   window_places pages
//       prints one line per page, in page order: the page's name, how long its draw lasts in ms
//       (learned on virtual time, from the Start click to the tick that ends it), the name of its
//       Start control (the control on it with a click handler), and the name of the timer whose
//       tick ends the draw and which stops there (in the tick trace, the draw's end)
//   window_places idle-timers
//       prints the names of the timers whose ticks leave the shared counter as it is (the idle
//       animations and the blinks), as their pages state it, one line
//   window_places title PROGRAM
//       prints the title the program file PROGRAM gives its taskbar entry and its error box
//   window_places results
//       prints one line per page, in page order: the page's name, when its result shows in ms
//       (learned on virtual time, from the Start click to the tick that shows its "大当たり"), the
//       name of the control whose showing finishes the result, then the names of its result boxes
//       in order, one per digit
//   window_places games
//       prints the caption of each page's tab, one line per page, in page order: the games the
//       window has, for the texts that say how many there are and name them
//   window_places kept-results
//       prints how many results the list of results keeps before the oldest go

#include "pages/pages.h"
#include "pages/result_history.h"
#include "tests/realwindow/window_places.h"
#include "tests/support/page_draws.h"
#include "tests/support/test_window.h"
#include "toolkit/error_box.h"

#include <QApplication>
#include <iostream>
#include <string_view>

namespace {

void printPlaces(TForm1 &form)
{
    for (toolkit::TControl *control : form.controls()) {
        const support::Place place = support::placeOf(*control, form);
        std::cout << control->Name() << ' ' << place.click.x() << ' ' << place.click.y() << ' '
                  << place.box.x() << ' ' << place.box.y() << ' ' << place.box.width() << ' '
                  << place.box.height() << '\n';
    }
}

void printResults()
{
    for (const support::PageDraw &draw : support::learnPageDraws()) {
        std::cout << draw.page << ' ' << draw.resultMs << ' ' << draw.resultShown;
        for (const std::string &box : draw.resultBoxes)
            std::cout << ' ' << box;
        std::cout << '\n';
    }
}

void printPages(const TForm1 &form)
{
    const std::vector<support::PageStarts> pages = support::pagesOf(form);
    const std::vector<support::PageDraw> draws = support::learnPageDraws();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::cout << pages[i].page->Name() << ' ' << draws.at(i).drawMs << ' '
                  << pages[i].starts.front()->Name() << ' ' << draws.at(i).lastTimer << '\n';
    }
}

void printGames(const TForm1 &form)
{
    for (const support::PageStarts &page : support::pagesOf(form))
        std::cout << qUtf8Printable(page.page->Caption()) << '\n';
}

void printIdleTimers()
{
    const char *separator = "";
    for (const pages::Page *page : pages::windowPages) {
        for (const pages::TickEffect &effect : page->tickEffects) {
            if (effect.counter == pages::TickEffect::Counter::Keeps) {
                std::cout << separator << effect.timer;
                separator = " ";
            }
        }
    }
    std::cout << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string_view mode = argc >= 2 ? argv[1] : "";
    if (mode == "title" && argc == 3) {
        std::cout << qUtf8Printable(toolkit::taskbarTitle(QString::fromLocal8Bit(argv[2]))) << '\n';
        return 0;
    }
    if (argc > 2
        || (mode != "" && mode != "pages" && mode != "results" && mode != "idle-timers"
            && mode != "games" && mode != "kept-results")) {
        std::cerr << "usage: window_places [pages | results | idle-timers | games | kept-results "
                     "| title PROGRAM]\n";
        return 2;
    }
    if (mode == "kept-results") {
        std::cout << pages::keptResults << '\n';
        return 0;
    }
    if (mode == "idle-timers") {
        printIdleTimers();
        return 0;
    }
    if (mode == "results") {
        printResults();
        return 0;
    }
    const auto window = support::shownWindow();
    if (mode == "pages")
        printPages(window->form);
    else if (mode == "games")
        printGames(window->form);
    else
        printPlaces(window->form);
    return 0;
}
