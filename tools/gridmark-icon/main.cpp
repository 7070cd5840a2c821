// gridmark-icon: writes the game's icon for a Linux desktop, as PNG files in the freedesktop
// icon-theme layout and an SVG: OUT/hicolor/<N>x<N>/apps/NAME.png,
// OUT/hicolor/scalable/apps/NAME.svg.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "scenes/LogoArt.h"

// Renders the logo at eight sizes and writes each as a PNG, then writes one SVG, all below the
// folder given as first argument. Bad arguments return 2 before anything is created; a failure
// while writing returns 1 and leaves the files finished so far in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gridmark-icon OUT_FOLDER ICON_NAME\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = fs::path(argv[1]) / "hicolor";
    const std::string name = argv[2];
    // The name becomes part of file paths, so a slash or ".." could lead out of the apps folders.
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos) {
        std::fprintf(stderr, "gridmark-icon: %s: not a plain icon name\n", name.c_str());
        return 2;
    }
    try {
        for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
            const fs::path folder =
                out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
            fs::create_directories(folder);
            std::vector<std::uint8_t> rgba = LogoArt::IconRgba(size);
            // The surface uses the pixels of rgba without copying them, so rgba must outlive it. A
            // row takes size * 4 bytes, 64 for the 16-pixel icon.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                rgba.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
            if (!surface) throw std::runtime_error(SDL_GetError());
            try {
                engine::WriteSurfacePng(surface, folder / (name + ".png"));
            } catch (...) {
                // SDL surfaces have no destructor to rely on, so the error path frees it before
                // passing the exception on.
                SDL_FreeSurface(surface);
                throw;
            }
            SDL_FreeSurface(surface);
        }
        const fs::path scalable = out / "scalable" / "apps";
        fs::create_directories(scalable);
        std::ofstream svg(scalable / (name + ".svg"), std::ios::binary | std::ios::trunc);
        svg << LogoArt::IconSvg();
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // as well as the flush.
        if (!svg.flush()) throw std::runtime_error("cannot write " + (scalable / name).string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gridmark-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
