// What a running game offers whatever drives it from outside: input scripts, tests, tools.
#pragma once

#include <filesystem>
#include <functional>

namespace engine {

class InputQueue;
class World;

class GameHost {
public:
    virtual ~GameHost() = default;
    virtual World& world() = 0;
    // Events pushed here reach the interface at the start of the next frame.
    virtual InputQueue& input() = 0;
    // Size of the drawing area in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws the current state if it changed and writes it as PNG; false (logged) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& path) = 0;
    // Ends the run before the next frame with `exitCode`.
    virtual void Quit(int exitCode) = 0;
    virtual bool quitting() const = 0;
    // Marks the run as failed (exit code 1) without stopping it, as a failed output file does.
    virtual void ReportFailure() = 0;
};

// Called before every frame, while the host is not quitting.
using FrameDriver = std::function<void(GameHost&)>;

}  // namespace engine
