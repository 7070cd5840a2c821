// UTC wall-clock time as the platform layer reads and prints it; the clock is injectable.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine {

using UtcTimePoint = std::chrono::system_clock::time_point;
// A source of the current UTC time; tests pass a fixed or stepped one.
using UtcClock = std::function<UtcTimePoint()>;

// The real clock.
UtcTimePoint SystemUtcNow();

// "2026-12-23T10:21:27.123Z": ISO 8601, UTC, milliseconds.
std::string FormatIso8601Utc(UtcTimePoint time);

// "20261223T102127Z": a compact stamp that is safe in a file name.
std::string FormatFileStampUtc(UtcTimePoint time);

}  // namespace engine
