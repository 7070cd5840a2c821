// UTC time formatting with gmtime_r, so no global time-zone state is touched.
#include "engine/platform/UtcTime.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

struct Split {
    std::tm tm{};
    int millis = 0;
};

Split SplitTime(UtcTimePoint time) {
    using namespace std::chrono;
    // Both round towards the past, so that times before 1970 fall in the right second.
    const auto secs = floor<seconds>(time);
    Split s;
    std::time_t t = static_cast<std::time_t>(secs.time_since_epoch().count());
    gmtime_r(&t, &s.tm);
    s.millis = static_cast<int>(floor<milliseconds>(time - secs).count());
    return s;
}

}  // namespace

UtcTimePoint SystemUtcNow() {
    // Not system_clock::now(): it counts nanoseconds and wraps outside 1677-2262.
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return UtcFromTimespec(now);
}

UtcTimePoint UtcFromTimespec(const std::timespec& time) {
    using namespace std::chrono;
    return UtcTimePoint(duration_cast<microseconds>(seconds(time.tv_sec)) +
                        duration_cast<microseconds>(nanoseconds(time.tv_nsec)));
}

std::string FormatIso8601Utc(UtcTimePoint time) {
    auto s = SplitTime(time);
    char buf[96];  // room for any int the format could print
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", s.tm.tm_year + 1900,
                  s.tm.tm_mon + 1, s.tm.tm_mday, s.tm.tm_hour, s.tm.tm_min, s.tm.tm_sec, s.millis);
    return buf;
}

std::string FormatFileStampUtc(UtcTimePoint time) {
    auto s = SplitTime(time);
    char buf[96];  // room for any int the format could print
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", s.tm.tm_year + 1900,
                  s.tm.tm_mon + 1, s.tm.tm_mday, s.tm.tm_hour, s.tm.tm_min, s.tm.tm_sec);
    return buf;
}

}  // namespace engine
