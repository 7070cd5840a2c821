// One clue number label of the clue panels.
#pragma once

#include <string>

#include "engine/core/Vector2.h"
#include "play/art/BaseElementRT.h"

namespace engine {
class Text;
}

class CellWithNumber : public BaseElementRT {
public:
    // Scene-set (in the label template): the label's text.
    engine::Text* textNumber = nullptr;

    // Sets the label's text.
    void SetText(std::string str);
    // Sets the text colour.
    void SetColorText(engine::Color color);
};
