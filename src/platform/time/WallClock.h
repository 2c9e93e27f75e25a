#pragma once
// The wall clock for dates and times shown or stored: injectable (tests fix it), read in the
// local time zone. Formats use fixed English names, whatever the machine's locale.
#include <chrono>
#include <functional>
#include <string>

namespace platform {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Replaces the source of Now(); an empty function restores the system clock.
    static void SetSource(std::function<TimePoint()> source);
    // A fixed local time (the machine's time zone).
    static TimePoint LocalTime(int year, int month, int day, int hour, int minute, int second);

    // Formats a time in local time. Tokens: yyyy, MM, M, dd, d, HH, H, mm, ss, ddd (Mon),
    // dddd (Monday), MMM (Mar), MMMM (March); other characters are copied.
    static std::string Format(TimePoint t, const std::string& pattern);
    static std::string NowText(const std::string& pattern) { return Format(Now(), pattern); }
};

}  // namespace platform
