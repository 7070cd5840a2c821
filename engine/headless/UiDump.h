// The interface tree as JSON for scripts and tests: path, components, window rect, text.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class World;

// One entry per object active in the hierarchy, depth-first in draw order, scenes in load
// order and objects kept across scenes last:
//   {"path": "Canvas/Board/Cells/Cell", "name": "Cell", "scene": "Play",
//    "components": ["CellCenter", "Image"], "rect": [x, y, w, h], "text": "..."}
// `scene` is the name of the scene the object belongs to ("DontDestroyOnLoad" for objects kept
// across scene changes);
// `rect` is in window pixels from the top-left corner (a window `windowHeight` pixels tall);
// `components` are class names without namespace; `text` only on objects with a text.
std::string UiDumpJson(const World& world, int windowHeight);

// Writes UiDumpJson to `path` through the atomic-replace helper; throws IoError.
void WriteUiDump(const World& world, int windowHeight, const std::filesystem::path& path);

}  // namespace engine
