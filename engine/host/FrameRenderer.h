// What the frame loop draws with: the host decides when a frame is drawn, a renderer how.
#pragma once

#include <filesystem>

namespace engine {

class World;

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Clears the target (width × height pixels) and draws every canvas of `world` on it.
    virtual void Draw(World& world, int width, int height) = 0;
    // Writes the target's current picture (width × height pixels) as PNG; throws IoError.
    virtual void WritePng(int width, int height, const std::filesystem::path& path) = 0;
};

}  // namespace engine
