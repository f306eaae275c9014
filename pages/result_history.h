#pragma once

#include "draw/clock.h"
#include "toolkit/list_window.h"

#include <cstddef>
#include <string>

class TForm1;

namespace toolkit {
class TControl;
}

namespace pages {

// This run's results, newest first, in a window of their own, "これまでの結果", that the history
// key opens or brings forward. Each time a page's "大当たり" appears, on whatever page, a row
// tells the time of day, the game (its tab's caption), the digits as the Copy key copies them,
// and, for a game that sells box bets, how many orders a box bet on them covers. Nothing is
// written anywhere: the list lasts as long as the program, and past its bound the oldest rows go.
class ResultHistory {
public:
    ResultHistory(TForm1 &form, const draw::Clock &clock);
    ResultHistory(const ResultHistory &) = delete;
    ResultHistory &operator=(const ResultHistory &) = delete;

    toolkit::ListWindow &list() const { return *list_; }

private:
    void add(const toolkit::TControl &trigger);

    TForm1 &form_;
    const draw::Clock &clock_;
    toolkit::ListWindow *list_; // owned by the form, its Qt parent
};

// How many results the list keeps: past this many, the oldest go.
inline constexpr std::size_t keptResults = 1000;

// What the list says of a bet on `digits` beyond the straight one: "ボックス 6通り", or
// "ストレートのみ" when every order is the same number; nothing when a place is empty.
std::string boxBetText(std::string_view digits);

} // namespace pages
