// Writes SDL surfaces and the renderer's current picture as PNG files, atomically.
#pragma once

#include <SDL.h>

#include <filesystem>

namespace engine {

// Encodes `surface` as PNG and replaces `path` with it; throws IoError naming the cause.
void WriteSurfacePng(SDL_Surface* surface, const std::filesystem::path& path);

// Reads the renderer's target (width × height pixels) and writes it as PNG; throws IoError.
void WriteRendererPng(SDL_Renderer* renderer, int width, int height,
                      const std::filesystem::path& path);

}  // namespace engine
