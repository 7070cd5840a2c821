// The run counter: while a drag or a held mark button or key paints, a small bubble beside the
// finger (or the cursor) shows how many cells the run being painted spans, and for a fill along
// one row or column which run of the line it is and the line's clue ("3 · run 2 of 1 3 2").
// Gone on release.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RunCounter : public engine::Component {
public:
    // Scene-set: the bubble (placed by its centre in a full-screen parent) and its number.
    engine::GameObject* bubble = nullptr;
    engine::Text* text = nullptr;

    // The run shown now; 0 while the bubble is hidden.
    int Shown() const { return _shown; }

    // Cells from `start` to `end` along the stroke's longer direction, both ends counted.
    static int RunLength(engine::Vector2 start, engine::Vector2 end);
    // Which run of filled cells of `line` (progress codes) holds cell `at`, counted from 1; 0
    // when that cell is not filled.
    static int RunIndexAt(std::string_view line, int at);
    // The bubble's text: the count alone, or with the run's place and the clue when `run` > 0.
    static std::string Label(int count, int run, const std::vector<int>& clue);
    // The text shown now; empty while the bubble is hidden.
    const std::string& ShownText() const { return _text; }

protected:
    void Start() override;
    void Update() override;

private:
    void Hide();
    // Shows `count` with the bubble's centre near `screen` (pixels), kept on the screen.
    void ShowAt(int count, engine::Vector2 screen, engine::Vector2 offset);
    // The bubble's text for a stroke from `start` to the board's cursor painting `value`.
    std::string TextFor(int count, engine::Vector2 start, engine::Vector2 end, int value) const;
    void Name(int count, engine::Vector2 start, engine::Vector2 end, int value);

    int _shown = 0;
    std::string _text;
    std::string _pending;
    struct Key {
        engine::Vector2 start, end;
        int count = 0, value = 0;
        bool operator==(const Key&) const = default;
    };
    Key _key;
    bool _named = false;
    // The bubble's width for a lone number (its size in the scene).
    static constexpr float MIN_WIDTH = 136;
    bool _stroke = false;
    engine::Vector2 _strokeStart{0, 0};
};
