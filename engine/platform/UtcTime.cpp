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
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    auto secs = ms / 1000;
    auto rem = static_cast<int>(ms % 1000);
    if (rem < 0) {  // times before 1970 round towards the past
        rem += 1000;
        --secs;
    }
    Split s;
    std::time_t t = static_cast<std::time_t>(secs);
    gmtime_r(&t, &s.tm);
    s.millis = rem;
    return s;
}

}  // namespace

UtcTimePoint SystemUtcNow() {
    return std::chrono::system_clock::now();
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
