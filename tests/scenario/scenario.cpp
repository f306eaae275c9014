/*
 * Turns scenario text into steps and problems, one line at a time. splitWords cuts a line into
 * words, keeping quoted texts whole with their quotes and escapes. unquote turns such a word back
 * into its text. parse accepts clock lines only before the first timed line, and at T ACTION ARGS
 * and end T lines with whole, non-negative millisecond times that never go back. A line that
 * cannot be read becomes a problem with its number and is skipped. Reading continues, except that
 * every nonblank line after end is a problem.
 */
#include "scenario.h"

#include <charconv>
#include <regex>
#include <sstream>

namespace scenario {

namespace {

bool parseTime(const std::string &word, std::int64_t &time)
{
    const char *end = word.data() + word.size();
    const auto [last, error] = std::from_chars(word.data(), end, time);
    // The whole word must be a number, so "10ms" fails and an overflowing value gives an error.
    // "-1" parses but is refused by the sign check.
    return error == std::errc() && last == end && time >= 0;
}

bool parseTimeOfDay(const std::string &word, draw::TimeOfDay &time)
{
    // Each field needs exactly two digits and the milliseconds exactly three, so "12:00:00" is
    // refused.
    static const std::regex form(R"((\d\d):(\d\d):(\d\d)\.(\d\d\d))");
    std::smatch match;
    if (!std::regex_match(word, match, form))
        return false;
    time = {std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4])};
    // Milliseconds are limited to 0 to 999 by their three digits; hours, minutes and seconds are
    // range-checked here, so 24:00:00.000 fails.
    return time.hour < 24 && time.minute < 60 && time.second < 60;
}

} // namespace

std::vector<std::string> splitWords(const std::string &line, std::string *error)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // '\r' counts as a space, so lines ending in CRLF read the same as LF lines.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash and the character after it are copied together, so \" does not close
                // the text. A backslash at the very end of the line is copied as an ordinary
                // character.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line.substr(i, 2);
                    i += 2;
                } else if (line[i] == '"') {
                    word += '"';
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += line[i++];
                }
            }
            // The open word is still returned, but parse drops the whole line because of the
            // error.
            if (!closed && error)
                *error = "unterminated text";
            words.push_back(word);
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r'
                   && line[i] != '#')
                ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::string unquote(const std::string &word)
{
    if (word.size() < 2 || word.front() != '"' || word.back() != '"')
        return word;
    std::string text;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        // An escape is decoded only when the escaped character is not the closing quote. \n and \t
        // become a line break and a tab; any other escaped character is kept without its
        // backslash. For example "c\\n" gives c, a backslash and n.
        if (word[i] == '\\' && i + 2 < word.size()) {
            ++i;
            if (word[i] == 'n' || word[i] == 't') {
                text += word[i] == 'n' ? '\n' : '\t';
                continue;
            }
        }
        text += word[i];
    }
    return text;
}

Scenario parse(const std::string &text)
{
    Scenario scenario;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::int64_t lastTime = 0;
    // After the first timed line, clock lines are refused.
    bool timed = false; // an `at` or `end` line has been read
    bool ended = false;
    const auto problem = [&](std::string message) {
        scenario.problems.push_back({number, std::move(message)});
    };

    while (std::getline(lines, line)) {
        ++number;
        std::string error;
        std::vector<std::string> words = splitWords(line, &error);
        if (!error.empty()) {
            problem(error);
            continue;
        }
        if (words.empty())
            continue;
        if (ended) {
            problem("nothing may follow the end line");
            continue;
        }
        const std::string &keyword = words[0];
        if (keyword == "clock") {
            // The frozen form needs exactly three words. "clock frozen" alone has two words and
            // fails because "frozen" is not a time.
            const bool frozen = words.size() == 3 && words[1] == "frozen";
            draw::TimeOfDay time;
            if (timed)
                problem("the clock is set before the first timed line");
            else if ((words.size() != 2 && !frozen) || !parseTimeOfDay(words.back(), time))
                problem("expected: clock [frozen] HH:MM:SS.mmm");
            else
                scenario.clockAtZero = time, scenario.clockFrozen = frozen;
            continue;
        }
        if (keyword != "at" && keyword != "end") {
            problem("unknown line: " + keyword);
            continue;
        }
        std::int64_t time = 0;
        // In "at activate" the word activate is read as the time and fails.
        if (words.size() < 2 || !parseTime(words[1], time)) {
            problem("expected a time in milliseconds after " + keyword);
            continue;
        }
        // Equal times are allowed and only a step that goes back is refused. An accepted time is
        // kept even when the line then lacks an action, as in "at 5".
        if (time < lastTime) {
            problem("time " + words[1] + " is before the previous line's "
                    + std::to_string(lastTime));
            continue;
        }
        lastTime = time;
        timed = true;
        // An end with extra words is a problem, but it still ends the scenario.
        if (keyword == "end") {
            if (words.size() != 2)
                problem("expected: end T");
            else
                scenario.steps.push_back({number, time, "end", {}});
            ended = true;
            continue;
        }
        if (words.size() < 3) {
            problem("expected an action after the time");
            continue;
        }
        // Arguments are the words after the action, with quoted texts kept as written.
        scenario.steps.push_back(
            {number, time, words[2], std::vector<std::string>(words.begin() + 3, words.end())});
    }
    return scenario;
}

} // namespace scenario
