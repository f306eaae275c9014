#pragma once

#include "draw/clock.h"
#include "toolkit/list_window.h"
#include "toolkit/result_watch.h"

#include <cstddef>
#include <string>
#include <vector>

namespace toolkit {
class TControl;
class TForm;
} // namespace toolkit

namespace pages {

// This run's results, newest first, in a window of their own, "これまでの結果", that the history
// key opens or brings forward. Each time a page's "大当たり" appears, on whatever page, a row
// comes in with the time of day, the game (its tab's caption), the digits as the page shows them
// and the Copy key copies them, and, for a game that sells box bets, how many orders a box bet on
// them covers. Until that page's next Start the row follows the page: a draw on another page that
// rewrites the result's boxes rewrites the row's digits and box ways too, and its time stays the
// time the result appeared. Nothing is written anywhere: the list lasts as long as the program,
// and past its bound the oldest rows go.
class ResultHistory {
public:
    ResultHistory(toolkit::TForm &form, const draw::Clock &clock);
    ResultHistory(const ResultHistory &) = delete;
    ResultHistory &operator=(const ResultHistory &) = delete;

    toolkit::ListWindow &list() const { return *list_; }

private:
    // A row that follows its page's result while the result lasts.
    struct Following {
        const toolkit::TControl *trigger;
        toolkit::ListWindow::RowId row;
        std::string time;
    };

    void follow(toolkit::ResultChange change, const toolkit::ShownResult &result);

    const draw::Clock &clock_;
    toolkit::ListWindow *list_; // owned by the form, its Qt parent
    std::vector<Following> following_;
};

// How many results the list keeps: past this many, the oldest go.
inline constexpr std::size_t keptResults = 1000;

// What the list says of a bet on `digits` beyond the straight one: "ボックス 6通り", or
// "ストレートのみ" when every order is the same number; nothing when a place is empty.
std::string boxBetText(std::string_view digits);

} // namespace pages
