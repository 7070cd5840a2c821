// Command-line parsing: every value is checked here so that the game starts only on good input.
#include "engine/sdl/LaunchOptions.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Accepts a whole decimal number within min..max and leaves `out` untouched otherwise.
bool ParseInt(std::string_view s, long long min, long long max, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check rejects trailing characters, as in "12px", and `ec` covers both empty text and
    // numbers too large for long long. from_chars skips no spaces and takes no leading '+', so
    // those fail too.
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseSeconds(std::string_view s, double& out) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", hence the finite check. "0.5" and "1" pass; "0", "-1"
    // and "1.5" do not.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v <= 0 || v > 1)
        return false;
    out = v;
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part is "960x2",
// which ParseInt rejects, and in "x960" the first part is empty and fails as well.
bool ParseSize(std::string_view s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(s.substr(0, x), 16, 16384, a) || !ParseInt(s.substr(x + 1), 16, 16384, b))
        return false;
    // Written only after both sides are good, so a bad size never changes just one of them. The
    // range up to 16384 makes the casts lossless.
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// Goes through the arguments once and stops at the first error, so `options` then holds only what
// was read before it. Callers need to check ok() before using them.
LaunchParse ParseLaunchOptions(std::span<const std::string_view> args) {
    LaunchParse r;
    auto& o = r.options;
    for (std::size_t i = 0; i < args.size() && r.ok(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only long options are split, at the first '=': "--level=a=b" is the option --level with
        // the value "a=b", while "-h=1" stays whole and is reported as unknown.
        if (arg.starts_with("--")) {
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        }
        auto flag = [&](bool& target) {
            // A switch is turned on by its presence alone, so "--headless=0" is an error and not a
            // way to turn it off.
            if (inlineValue) {
                r.error = fmt::format("{} takes no value", name);
                return;
            }
            target = true;
        };
        // Fetches the option's value; an error when it is missing or empty.
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moving `i` on keeps the loop from reading the value as an option. The next
                // argument is taken whatever it looks like: "--script --headless" names a script
                // file called "--headless".
                out = args[++i];
            } else {
                r.error = fmt::format("{} needs a value", name);
                return false;
            }
            // Catches both "--level=" and an empty argument after the option.
            if (out.empty()) {
                r.error = fmt::format("{} needs a value", name);
                return false;
            }
            return true;
        };
        std::string_view v;
        if (name == "--help" || name == "-h") {
            flag(o.help);
        } else if (name == "--version") {
            flag(o.version);
        } else if (name == "--headless") {
            flag(o.headless);
        } else if (name == "--debug-console") {
            flag(o.debugConsole);
        } else if (name == "--data-dir") {
            if (value(v)) o.dataDir = std::filesystem::path(v);
        } else if (name == "--assets") {
            if (value(v)) o.assets = std::filesystem::path(v);
        } else if (name == "--script") {
            if (value(v)) o.script = std::filesystem::path(v);
        } else if (name == "--screenshot") {
            if (value(v)) o.screenshot = std::filesystem::path(v);
        } else if (name == "--level") {
            if (value(v)) o.level = std::string(v);
        } else if (name == "--window") {
            // The parser runs only if a value was found, so the "needs a value" error is not
            // replaced by this one. The same holds for --fixed-dt and --frames.
            if (value(v) && !ParseSize(v, o.windowWidth, o.windowHeight))
                r.error = fmt::format(
                    "--window wants WIDTHxHEIGHT with each side 16..16384 pixels, not '{}'", v);
        } else if (name == "--fixed-dt") {
            if (value(v) && !ParseSeconds(v, o.fixedDt))
                r.error = fmt::format(
                    "--fixed-dt wants seconds per frame, more than 0 and at most 1, not '{}'", v);
        } else if (name == "--frames") {
            // The lower limit of 1 keeps 0 free to mean that no limit was given.
            if (value(v) && !ParseInt(v, 1, 1'000'000'000, o.frames))
                r.error = fmt::format("--frames wants a whole number from 1 up, not '{}'", v);
        } else {
            // Quotes the whole argument, with any "=value" part, just as it was typed.
            r.error = fmt::format("unknown option '{}' (try --help)", arg);
        }
    }
    return r;
}

// The views point into argv and the vector lives only for this call. That is enough, because the
// result keeps its own strings and paths.
LaunchParse ParseLaunchOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to leave out the program name; with argc of 0 or 1 the list is empty and all
    // defaults stand.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseLaunchOptions(args);
}

// The text is a format string whose one placeholder is the program name, so a literal brace added
// to it has to be doubled. Options and defaults are written out by hand here and must be kept in
// step with ParseLaunchOptions.
std::string LaunchUsage(std::string_view program) {
    return fmt::format(
        "Usage: {} [OPTIONS]\n"
        "Gridmark, a nonogram puzzle game.\n"
        "\n"
        "  --data-dir DIR     keep the save file, preferences and analytics in DIR\n"
        "  --assets DIR       read the game's content from DIR\n"
        "  --window WxH       window size in pixels (540x960; headless 1080x1920)\n"
        "  --headless         run without a window, sound or display\n"
        "  --fixed-dt S       advance every frame by S seconds (headless default 1/60)\n"
        "  --frames N         exit after N frames\n"
        "  --script FILE      play the input script FILE, then exit\n"
        "  --screenshot FILE  write the last frame to FILE as PNG at exit\n"
        "  --debug-console    show the on-screen debug console\n"
        "  --level NAME       open the play screen on the puzzle NAME\n"
        "  --help             show this help and exit\n"
        "  --version          print the version and exit\n",
        program);
}

}  // namespace engine
