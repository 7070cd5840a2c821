// Lays out the play screen's top bar: its round buttons in a row from the left edge (pause, undo,
// redo), others from the right edge (the hint), and the clock's pill between them. The pill is
// as wide as its time needs and sits in the bar's middle when that keeps clear of both rows,
// otherwise as near the middle as the clear gaps allow.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class TopBarLayout : public engine::Component {
public:
    // Scene-set: the bar's children. `left` from the left edge in order, `right` from the right
    // edge in order (the first at the edge); the pill, its face and its text.
    std::vector<engine::RectTransform*> left;
    std::vector<engine::RectTransform*> right;
    engine::RectTransform* timer = nullptr;
    engine::Image* timerFace = nullptr;
    engine::Text* timerText = nullptr;

    // Space from the bar's ends to the outer buttons, between buttons of a row, and the least
    // clear space kept at either side of the pill; all in canvas units.
    static constexpr float LEFT_EDGE = 36;
    static constexpr float RIGHT_EDGE = 30;
    static constexpr float BUTTON_GAP = 16;
    static constexpr float CLEAR_GAP = 48;
    // The pill: at least this wide, its text this far from its ends, and its height.
    static constexpr float PILL_MIN_WIDTH = 230;
    static constexpr float PILL_PADDING = 34;
    static constexpr float PILL_HEIGHT = 92;

    // The pill's centre from the bar's left end, for a bar `barWidth` wide whose left row ends at
    // `leftEnd` and right row begins at `rightStart`: the middle when the gaps allow, else held
    // CLEAR_GAP from the left row (and from the right one), and midway when neither fits.
    static float PillCentre(float barWidth, float leftEnd, float rightStart, float pillWidth);

    // Places everything for the bar's current width and the clock's current text.
    void Place();

protected:
    void Start() override;
    void Update() override;

private:
    float _width = -1;
    std::string _text;
    float _pillWidth = 0;
};
