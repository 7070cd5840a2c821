// Locale-independent reading and writing of decimal numbers, with the strictness of
// std::from_chars (no spaces, no plus sign, no hexadecimal), for standard libraries that lack
// its floating-point overloads.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

enum class NumberRead { Ok, NotANumber, OutOfRange };

// Reads the whole of `text` as a decimal floating-point number. OutOfRange for a well-formed
// number beyond the type's range (`out` then holds the infinity or the tiny value strtod gave).
// The game never changes the C locale, so strtod reads '.' as the decimal point.
inline NumberRead ReadReal(std::string_view text, double& out) {
    if (text.empty() || text.size() > 512) return NumberRead::NotANumber;
    const char c = text.front();
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'i' || c == 'I' || c == 'n' ||
          c == 'N'))
        return NumberRead::NotANumber;
    for (const char ch : text)
        if (ch == 'x' || ch == 'X' || ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')
            return NumberRead::NotANumber;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return NumberRead::NotANumber;
    out = v;
    return errno == ERANGE ? NumberRead::OutOfRange : NumberRead::Ok;
}

// ReadReal that accepts only an in-range number and leaves `out` alone otherwise.
inline bool ParseReal(std::string_view text, double& out) {
    double v = 0;
    if (ReadReal(text, v) != NumberRead::Ok) return false;
    out = v;
    return true;
}

inline bool ParseReal(std::string_view text, float& out) {
    double v = 0;
    if (!ParseReal(text, v)) return false;
    const float f = static_cast<float>(v);
    if (std::isfinite(v) && !std::isfinite(f)) return false;
    out = f;
    return true;
}

// The shortest text that reads back as exactly `value`: plain digits where they are no longer
// than the exponent form, as std::to_chars writes it.
inline std::string FormatReal(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char sci[40];
    int digits = 1;
    for (; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    const char* e = std::strchr(sci, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
    return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}

}  // namespace engine
