#pragma once

#include "draw/clock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scenario {

// One scripted action: `at T ACTION ARGS...`; `end T` is kept as an action named "end".
struct Step {
    int line = 0;
    std::int64_t time = 0;
    std::string action;
    std::vector<std::string> args; // quoted texts keep their quotes
};

struct Problem {
    int line = 0;
    std::string message;
};

struct Scenario {
    draw::TimeOfDay clockAtZero;
    bool clockFrozen = false;
    std::vector<Step> steps;
    std::vector<Problem> problems; // lines that could not be read
};

// Reads a scenario file's text. Lines that cannot be read become problems; the rest still runs.
Scenario parse(const std::string &text);

// Splits a line into words; a double-quoted text with \" and \\ escapes is one word, quotes kept.
// A "#" outside quotes starts a comment.
std::vector<std::string> splitWords(const std::string &line, std::string *error);

// A quoted text's content, or the word itself when it is not quoted (the reverse of
// `support::quoted`).
std::string unquote(const std::string &word);

} // namespace scenario
