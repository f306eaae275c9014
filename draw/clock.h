#pragma once

#include <cstdint>

namespace draw {

// A UTC time of day, as the draw step reads it; the date and the local zone play no part.
struct TimeOfDay {
    int hour = 0; // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59
    int millisecond = 0; // 0..999

    friend constexpr bool operator==(const TimeOfDay &, const TimeOfDay &) = default;
};

inline constexpr std::int64_t millisecondsPerDay = 86'400'000;

constexpr std::int64_t millisecondOfDay(const TimeOfDay &time)
{
    return ((time.hour * 60LL + time.minute) * 60 + time.second) * 1000 + time.millisecond;
}

// Splits a millisecond count into a time of day, wrapping at midnight in either direction.
constexpr TimeOfDay timeOfDayAt(std::int64_t milliseconds)
{
    const std::int64_t ms
        = ((milliseconds % millisecondsPerDay) + millisecondsPerDay) % millisecondsPerDay;
    return {static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

// Where the draw step reads the time; the system clock in the program, virtual ones in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay timeOfDay() const = 0;
    // The same moment in the user's time zone, for what the user reads; a clock that knows no
    // zone reads it as UTC.
    virtual TimeOfDay localTimeOfDay() const { return timeOfDay(); }
};

class SystemClock final : public Clock {
public:
    TimeOfDay timeOfDay() const override;
    TimeOfDay localTimeOfDay() const override;
};

} // namespace draw
