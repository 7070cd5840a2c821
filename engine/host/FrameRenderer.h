// What the frame loop draws with: the host decides when a frame is drawn, a renderer how.
#pragma once

#include <filesystem>

namespace engine {

class World;

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Brings the target (width × height pixels) up to date with every canvas of `world`.
    virtual void Draw(World& world, int width, int height) = 0;
    // The picture kept from the last frame is gone (a lost device): the next one draws whole.
    virtual void Invalidate() {}
    // Writes the target's current picture (width × height pixels) as PNG; throws IoError.
    virtual void WritePng(int width, int height, const std::filesystem::path& path) = 0;
};

}  // namespace engine
