// The engine's command line: what each option means, parsing with clear errors, the help text.
// A game adds options of its own as ExtraOption entries; the parser knows nothing of them.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct LaunchOptions {
    std::filesystem::path dataDir;  // empty: the platform's default data folder
    std::filesystem::path assets;   // empty: the content folder search
    int windowWidth = 0;            // 0: the backend's default (540 × 960, headless 1080 × 1920)
    int windowHeight = 0;
    // --safe-area L,T,R,B: pixels of the window's left, top, right and bottom edges that a
    // simulated notch or system bar covers; unset means the whole window is safe.
    std::optional<std::array<int, 4>> safeAreaInsets;
    bool headless = false;
    double fixedDt = 0;    // 0: real time in a window, 1/60 s headless
    long long frames = 0;  // 0: run until closed (or the script ends)
    std::filesystem::path script;
    std::filesystem::path screenshot;  // PNG written at exit
    // Headless: the mix recorded through SDL's disk audio driver, in step with the frames.
    std::filesystem::path audioOut;
    bool verbose = false;              // every log entry on stderr, not only warnings and errors
    bool help = false;
    bool version = false;
};

// An option the game adds to the command line, listed in --help after the engine's own.
struct ExtraOption {
    std::string name;       // with its dashes: "--level"
    std::string valueName;  // shown in --help ("NAME"); empty for a flag, which takes no value
    std::string help;       // one line for --help
    // Takes the value (empty for a flag) and returns "" or what is wrong with it, which becomes
    // the parse error as it is.
    std::function<std::string(std::string_view value)> apply;
};

struct LaunchParse {
    LaunchOptions options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Values follow their option as the next
// argument or after '=' ("--frames 10", "--frames=10"). The last of a repeated option wins.
LaunchParse ParseLaunchOptions(std::span<const std::string_view> args,
                               std::span<const ExtraOption> extra = {});
// Convenience for main(): skips argv[0].
LaunchParse ParseLaunchOptions(int argc, const char* const* argv,
                               std::span<const ExtraOption> extra = {});

// Gives the desktop screen what the options say of it: the safe-area insets. Call before the
// first frame.
void ApplyScreenOptions(const LaunchOptions& options);

// The --help text: a usage line, `summary` (one line, may be empty), then one option a line.
std::string LaunchUsage(std::string_view program, std::string_view summary = {},
                        std::span<const ExtraOption> extra = {});

}  // namespace engine
