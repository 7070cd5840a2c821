// UTC wall-clock time as the platform layer reads and prints it; the clock is injectable.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

namespace engine {

// Microseconds since 1970 in 64 bits reach about 292,000 years either way, so every date a
// system clock can be set to fits (nanoseconds, the system clock's own unit, end in 2262).
using UtcTimePoint = std::chrono::sys_time<std::chrono::microseconds>;
// A source of the current UTC time; tests pass a fixed or stepped one.
using UtcClock = std::function<UtcTimePoint()>;

// The real clock.
UtcTimePoint SystemUtcNow();
// A time the system clock reports (seconds and nanoseconds since 1970), as a UtcTimePoint.
UtcTimePoint UtcFromTimespec(const std::timespec& time);

// "2026-12-23T10:21:27.123Z": ISO 8601, UTC, milliseconds.
std::string FormatIso8601Utc(UtcTimePoint time);

// "20261223T102127Z": a compact stamp that is safe in a file name.
std::string FormatFileStampUtc(UtcTimePoint time);

}  // namespace engine
