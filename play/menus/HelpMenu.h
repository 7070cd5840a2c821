// The help card, opened from the pause menu: how to mark cells with a finger, a mouse and the
// keys, undo, and zooming big boards. Its close button returns to the pause menu.
#pragma once

#include "framework/menus/BaseMenu.h"

#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace org::velmora::gridmark::view::menus {

class HelpMenu : public org::velmora::framework::template_::game::menus::BaseMenu {
public:
    // Scene-set.
    engine::Button* _closeBtn = nullptr;
    // Scene-set: the paragraphs in reading order, anchored at the card's top, and the band of
    // the card they share (units below the card's top edge).
    std::vector<engine::Text*> _paragraphs;
    float _textTop = 0;
    float _textBottom = 0;

    // Space between two paragraphs, in units.
    static constexpr float PARAGRAPH_GAP = 36;

    // Stacks the paragraphs by the height each needs in the current language, evenly spaced and
    // centred in their band, so that a short one leaves no hole. Again on every language change.
    void Arrange();

    // Shows the card (over the pause menu's place).
    void Open();
    // Back to the pause menu.
    void OnClickClose();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Shown: the texts are in, so the stack is laid out for them.
    void ShowStart() override;

private:
    bool _subscribed = false;
};

}  // namespace org::velmora::gridmark::view::menus
