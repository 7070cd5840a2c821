// Sets a text's font size to a fixed share of its rectangle's height, for labels that are sized
// after they are made (the clue numbers follow the board's cell size): at start, and whenever
// whoever resizes the label calls Fit(). No per-frame check: a board's thousands of clue labels
// cost nothing while they keep their size.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class FitTextToRect : public engine::Component {
public:
    // Font size as a share of the rectangle's height.
    float share = 0.5f;
    // Smallest font size used.
    int minSize = 8;

    // Sets the text's size from the current height now.
    void Fit();

protected:
    void Start() override;

private:
    engine::Text* _text = nullptr;
};
