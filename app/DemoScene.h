// A showcase of engine parts: texts with Cyrillic and rich text, a counting button with a
// click sound, a tiled image and a scroll view, so every drawing path can be seen.
#pragma once

namespace engine {
class Scene;
}

// Builds the showcase's objects into `scene` (a 1080 × 1920 reference layout).
void BuildDemoScene(engine::Scene& scene);
