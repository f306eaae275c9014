#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One line of the program's timer trace (category porumika.timers) or of the C ticker; times are
// milliseconds on the monotonic clock.
struct TraceEvent {
    enum class Kind { start, tick, stop };

    std::string timer;
    Kind kind = Kind::tick;
    double at = 0;
    double due = 0; // ticks only

    double lateness() const { return at - due; }
};

// The event a line gives, or nothing for a line of another kind.
std::optional<TraceEvent> parseTraceLine(std::string_view line);

// One draw in a trace: from the start of its first reveal timer, which its Start click enables,
// to the tick of its last reveal timer that ends the draw by stopping that timer.
struct DrawSpan {
    double start = 0;
    double finish = 0;

    double duration() const { return finish - start; }
    bool contains(double at) const { return at >= start && at <= finish; }
};

// The first draw that starts at or after event `from`, if it has finished.
std::optional<DrawSpan> findDraw(const std::vector<TraceEvent> &events, std::size_t from,
                                 std::string_view firstTimer, std::string_view lastTimer);

// The lateness of every tick within `span`.
std::vector<double> latenessWithin(const std::vector<TraceEvent> &events, DrawSpan span);

} // namespace bench
