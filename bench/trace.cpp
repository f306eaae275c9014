/*
 * Turns timer trace lines into events and finds draws in them. parseTraceLine reads one line into
 * a start, stop or tick. findDraw scans the parsed events for the span from the first timer's
 * start to the last tick of the last timer before that timer stops. latenessWithin then collects
 * how late each tick inside such a span came.
 */
#include "trace.h"

#include <cstdio>

namespace bench {

std::optional<TraceEvent> parseTraceLine(std::string_view line)
{
    constexpr std::string_view category = "porumika.timers: ";
    // The category prefix is optional, so the C ticker's lines, which lack it, parse the same way.
    if (line.starts_with(category))
        line.remove_prefix(category.size());
    const std::string text(line);
    char name[64] = {};
    char kind[16] = {};
    TraceEvent event;
    if (std::sscanf(text.c_str(), "%63s %15s at %lf", name, kind, &event.at) != 3)
        return std::nullopt;
    event.timer = name;
    const std::string_view kindName = kind;
    if (kindName == "start") {
        event.kind = TraceEvent::Kind::start;
    } else if (kindName == "stop") {
        event.kind = TraceEvent::Kind::stop;
    } else if (kindName == "tick"
               && std::sscanf(text.c_str(), "%*s %*s at %*f due %lf", &event.due) == 1) {
        event.kind = TraceEvent::Kind::tick;
    } else {
        return std::nullopt;
    }
    return event;
}

std::optional<DrawSpan> findDraw(const std::vector<TraceEvent> &events, std::size_t from,
                                 std::string_view firstTimer, std::string_view lastTimer)
{
    std::optional<double> start;
    const TraceEvent *lastTick = nullptr;
    for (std::size_t i = from; i < events.size(); ++i) {
        const TraceEvent &event = events[i];
        if (!start) {
            if (event.timer == firstTimer && event.kind == TraceEvent::Kind::start)
                start = event.at;
            continue;
        }
        if (event.timer != lastTimer)
            continue;
        if (event.kind == TraceEvent::Kind::tick)
            lastTick = &event;
        else if (event.kind == TraceEvent::Kind::stop && lastTick)
            return DrawSpan {*start, lastTick->at};
    }
    return std::nullopt;
}

std::vector<double> latenessWithin(const std::vector<TraceEvent> &events, DrawSpan span)
{
    std::vector<double> lateness;
    for (const TraceEvent &event : events) {
        // Both ends of the span count, and so do ticks of every timer in the events.
        if (event.kind == TraceEvent::Kind::tick && span.contains(event.at))
            lateness.push_back(event.lateness());
    }
    return lateness;
}

} // namespace bench
