// Command-line parsing: every value is checked here so that the game starts only on good input.
#include "engine/host/LaunchOptions.h"
#include "engine/core/Numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

namespace {

// Accepts a number only when the whole text is one and it lies in min..max, both included. `out`
// is written only on success, so a caller's default survives bad input.
bool ParseInt(std::string_view s, long long min, long long max, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that doesn't fit, so "12px" leaves `end` short of
    // the text's end and fails. Empty text and values too big for long long come back through
    // `ec`.
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseSeconds(std::string_view s, double& out) {
    double v = 0;
    // NaN compares false with everything and would slip past both range tests, so isfinite has to
    // catch it.
    if (!ParseReal(s, v) || !std::isfinite(v) || v <= 0 || v > 1)
        return false;
    out = v;
    return true;
}

bool ParseSize(std::string_view s, int& w, int& h) {
    // The split is at the first x, so "540x960" gives "540" and "960". In "540x960x2" the second
    // part is "960x2", which ParseInt refuses.
    auto x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    long long a = 0, b = 0;
    // Both sides go into locals first, so a good width with a bad height changes neither `w` nor
    // `h`.
    if (!ParseInt(s.substr(0, x), 16, 16384, a) || !ParseInt(s.substr(x + 1), 16, 16384, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// "L,T,R,B": four whole numbers of pixels, 0..16384 each.
bool ParseInsets(std::string_view s, std::array<int, 4>& out) {
    // Each round takes one number off the front of `s`. `out` is filled along the way, so after a
    // failure it may hold the first few values and must not be used.
    for (int k = 0; k < 4; ++k) {
        auto comma = s.find(',');
        const bool last = k == 3;
        // The first three numbers must have a comma after them and the fourth must not. "1,2,3"
        // fails in the third round, "1,2,3,4,5" in the fourth.
        if (last != (comma == std::string_view::npos)) return false;
        long long v = 0;
        // In the last round `comma` is npos, and substr then takes all that is left.
        if (!ParseInt(s.substr(0, comma), 0, 16384, v)) return false;
        out[static_cast<std::size_t>(k)] = static_cast<int>(v);
        if (!last) s = s.substr(comma + 1);
    }
    return true;
}

// The engine's own options, in the order --help lists them. `apply` writes into the options.
struct EngineOption {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    std::string_view help;
    // Returns an empty string on success, otherwise the message that becomes the parse error. It
    // is a plain function pointer, so the lambdas in the table can't capture anything.
    std::string (*apply)(LaunchOptions& o, std::string_view value);
};

const EngineOption kEngineOptions[] = {
    {"--data-dir", "DIR", "keep the save file, preferences and analytics in DIR",
     [](LaunchOptions& o, std::string_view v) {
         o.dataDir = std::filesystem::path(v);
         return std::string();
     }},
    {"--assets", "DIR", "read the game's content from DIR",
     [](LaunchOptions& o, std::string_view v) {
         o.assets = std::filesystem::path(v);
         return std::string();
     }},
    {"--window", "WxH", "window size in pixels (540x960; headless 1080x1920)",
     [](LaunchOptions& o, std::string_view v) {
         if (ParseSize(v, o.windowWidth, o.windowHeight)) return std::string();
         return fmt::format("--window wants WIDTHxHEIGHT with each side 16..16384 pixels, not '{}'",
                            v);
     }},
    {"--safe-area", "L,T,R,B", "keep these pixels at the window's edges out of the safe area",
     [](LaunchOptions& o, std::string_view v) {
         // Parsed into a local because ParseInsets can fail half way; the options get all four
         // insets or none.
         std::array<int, 4> insets{};
         if (!ParseInsets(v, insets))
             return fmt::format(
                 "--safe-area wants LEFT,TOP,RIGHT,BOTTOM in whole pixels 0..16384, not '{}'", v);
         o.safeAreaInsets = insets;
         return std::string();
     }},
    {"--headless", "", "run without a window, sound or display",
     [](LaunchOptions& o, std::string_view) {
         o.headless = true;
         return std::string();
     }},
    {"--fixed-dt", "S", "advance every frame by S seconds (headless default 1/60)",
     [](LaunchOptions& o, std::string_view v) {
         if (ParseSeconds(v, o.fixedDt)) return std::string();
         return fmt::format(
             "--fixed-dt wants seconds per frame, more than 0 and at most 1, not '{}'", v);
     }},
    {"--frames", "N", "exit after N frames",
     [](LaunchOptions& o, std::string_view v) {
         if (ParseInt(v, 1, 1'000'000'000, o.frames)) return std::string();
         return fmt::format("--frames wants a whole number from 1 to 1000000000, not '{}'", v);
     }},
    {"--script", "FILE", "play the input script FILE, then exit",
     [](LaunchOptions& o, std::string_view v) {
         o.script = std::filesystem::path(v);
         return std::string();
     }},
    {"--audio-out", "FILE",
     "headless: record the sound, frame by frame, to FILE (float stereo, 44.1 kHz, raw)",
     [](LaunchOptions& o, std::string_view v) {
         o.audioOut = std::filesystem::path(v);
         return std::string();
     }},
    {"--screenshot", "FILE", "write the last frame to FILE as PNG at exit",
     [](LaunchOptions& o, std::string_view v) {
         o.screenshot = std::filesystem::path(v);
         return std::string();
     }},
    {"--verbose", "", "show every log entry on stderr, not only warnings and errors",
     [](LaunchOptions& o, std::string_view) {
         o.verbose = true;
         return std::string();
     }},
};

std::string UsageLine(std::string_view name, std::string_view valueName, std::string_view help) {
    std::string left(name);
    if (!valueName.empty()) left += fmt::format(" {}", valueName);
    // Pads the left column to 18 characters: "--frames N" has 10 and gets 8 spaces. A longer one
    // is not cut but pushes its help text to the right.
    return fmt::format("  {:<18} {}\n", left, help);
}

}  // namespace

LaunchParse ParseLaunchOptions(std::span<const std::string_view> args,
                               std::span<const ExtraOption> extra) {
    LaunchParse r;
    auto& o = r.options;
    // Stops at the first error, so that is the one reported; options applied before it stay set in
    // the result. `i` also moves inside `value` below.
    for (std::size_t i = 0; i < args.size() && r.ok(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            // Only the first '=' splits, so "--script=a=b.txt" names the file "a=b.txt".
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        }
        // Fetches the option's value (none for a flag); false with the error set when a flag
        // has one or an option's is missing or empty.
        auto value = [&](bool takesValue, std::string_view& out) {
            if (!takesValue) {
                // Tests whether an '=' was there, not what follows it, so "--headless=" is refused
                // as well as "--headless=1".
                if (inlineValue) r.error = fmt::format("{} takes no value", name);
                out = {};
                return r.ok();
            }
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Advances the outer loop's index so that the value isn't parsed as an option
                // next. The argument is taken as it stands, even when it begins with dashes.
                out = args[++i];
            } else {
                out = {};
            }
            if (out.empty()) r.error = fmt::format("{} needs a value", name);
            return r.ok();
        };
        std::string_view v;
        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a bad argument later on still yields an error along
            // with `help`.
            if (value(false, v)) o.help = true;
        } else if (name == "--version") {
            if (value(false, v)) o.version = true;
        } else if (auto e = std::find_if(std::begin(kEngineOptions), std::end(kEngineOptions),
                                         [&](const EngineOption& e) { return e.name == name; });
                   e != std::end(kEngineOptions)) {
            // `apply` runs only once `value` has succeeded; otherwise its empty result would
            // overwrite the error just set. The engine's table is searched before `extra`, so a
            // game option with an engine option's name is never reached.
            if (value(!e->valueName.empty(), v)) r.error = e->apply(o, v);
        } else if (auto x = std::find_if(extra.begin(), extra.end(),
                                         [&](const ExtraOption& x) { return x.name == name; });
                   x != extra.end()) {
            // An option with an empty `apply` is accepted and has no effect, though its value must
            // still be given; calling an empty std::function would throw.
            if (value(!x->valueName.empty(), v) && x->apply) r.error = x->apply(v);
        } else {
            // Arguments without dashes end up here too, as there are no positional ones. The
            // message quotes the whole argument, including any "=value".
            r.error = fmt::format("unknown option '{}' (try --help)", arg);
        }
    }
    return r;
}

LaunchParse ParseLaunchOptions(int argc, const char* const* argv,
                               std::span<const ExtraOption> extra) {
    std::vector<std::string_view> args;
    // The views point into argv's own strings, and the list is empty when argc is 0 or 1.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseLaunchOptions(args, extra);
}

std::string LaunchUsage(std::string_view program, std::string_view summary,
                        std::span<const ExtraOption> extra) {
    std::string out = fmt::format("Usage: {} [OPTIONS]\n", program);
    if (!summary.empty()) out += fmt::format("{}\n", summary);
    out += "\n";
    for (const auto& e : kEngineOptions) out += UsageLine(e.name, e.valueName, e.help);
    for (const auto& x : extra) out += UsageLine(x.name, x.valueName, x.help);
    // The parser handles these two itself, outside the table, so their help lines are written by
    // hand.
    out += UsageLine("--help", "", "show this help and exit");
    out += UsageLine("--version", "", "print the version and exit");
    return out;
}

void ApplyScreenOptions(const LaunchOptions& options) {
    if (!options.safeAreaInsets) return;
    // The pointer form of dynamic_cast gives null for another kind of screen, which is then left
    // alone; the reference form would throw.
    if (auto* screen = dynamic_cast<WindowScreen*>(&Platform::Screen())) {
        // The names rely on the order in which ParseInsets stored the numbers: left, top, right,
        // bottom.
        const auto& [left, top, right, bottom] = *options.safeAreaInsets;
        screen->SetInsets(left, top, right, bottom);
    }
}

}  // namespace engine
