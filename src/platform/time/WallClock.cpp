/*
 * Reads the current time from a replaceable source and turns time points into text by walking a
 * pattern one run of equal characters at a time. Now and SetSource share one function held in a
 * static inside source(). Format breaks a time into local calendar fields, measures each run with
 * Run, pads numbers with Num and takes names from the two fixed tables. LocalTime goes the other
 * way, from calendar fields to a time point.
 */
#include "platform/time/WallClock.h"

#include <cstdio>
#include <ctime>

namespace platform {

namespace {
// Built on first use, so a source can be set even while other static objects are still being
// initialised.
std::function<WallClock::TimePoint()>& source() {
    static std::function<WallClock::TimePoint()> s;
    return s;
}

// Indexed by tm_wday, which counts from Sunday as 0; the months below are indexed by tm_mon,
// January being 0.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

std::string Num(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

// Needs i < p.size(). The result is then at least 1, which is what keeps Format's loop moving
// forward.
int Run(const std::string& p, std::size_t i) {
    std::size_t j = i;
    while (j < p.size() && p[j] == p[i]) ++j;
    return static_cast<int>(j - i);
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    auto& s = source();
    return s ? s() : std::chrono::system_clock::now();
}

void WallClock::SetSource(std::function<TimePoint()> s) { source() = std::move(s); }

WallClock::TimePoint WallClock::LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::string WallClock::Format(TimePoint t, const std::string& p) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    std::string out;
    for (std::size_t i = 0; i < p.size();) {
        char c = p[i];
        int n = Run(p, i);
        switch (c) {
            case 'y':
                // For 2024, "yyyy" gives 2024, while one to three letters give 24.
                out += n >= 4 ? Num(tm.tm_year + 1900, 4) : Num((tm.tm_year + 1900) % 100, 2);
                break;
            case 'M':
                if (n >= 4) out += kMonths[tm.tm_mon];
                else if (n == 3) out += std::string(kMonths[tm.tm_mon]).substr(0, 3);
                else out += Num(tm.tm_mon + 1, n);
                break;
            case 'd':
                if (n >= 4) out += kDays[tm.tm_wday];
                else if (n == 3) out += std::string(kDays[tm.tm_wday]).substr(0, 3);
                else out += Num(tm.tm_mday, n);
                break;
            case 'H': out += Num(tm.tm_hour, n >= 2 ? 2 : 1); break;
            case 'm': out += Num(tm.tm_min, n >= 2 ? 2 : 1); break;
            case 's': out += Num(tm.tm_sec, n >= 2 ? 2 : 1); break;
            // There is no escape: a token letter inside literal text is still replaced, while
            // other characters are copied as often as they occur.
            default: out.append(static_cast<std::size_t>(n), c); break;
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace platform
