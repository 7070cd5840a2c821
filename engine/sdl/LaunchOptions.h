// The game's command line: what each option means, parsing with clear errors, the help text.
#pragma once

#include <filesystem>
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
    bool headless = false;
    double fixedDt = 0;    // 0: real time in a window, 1/60 s headless
    long long frames = 0;  // 0: run until closed (or the script ends)
    std::filesystem::path script;
    std::filesystem::path screenshot;  // PNG written at exit
    bool debugConsole = false;
    std::string level;  // open the play screen on this puzzle
    bool help = false;
    bool version = false;
};

struct LaunchParse {
    LaunchOptions options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Values follow their option as the next
// argument or after '=' ("--frames 10", "--frames=10"). The last of a repeated option wins.
LaunchParse ParseLaunchOptions(std::span<const std::string_view> args);
// Convenience for main(): skips argv[0].
LaunchParse ParseLaunchOptions(int argc, const char* const* argv);

// The --help text, one option a line.
std::string LaunchUsage(std::string_view program);

}  // namespace engine
