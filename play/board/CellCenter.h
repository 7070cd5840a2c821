// One board cell view: shows a fill, a cross or nothing, with "show" and "hide" animations.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "play/board/CellCenterState.h"

namespace engine {
class Animator;
class Image;
class Sprite;
}  // namespace engine

class CellCenter : public engine::Component {
public:
    // The cell's image and animator, taken from its own object when created.
    engine::Image* image = nullptr;
    engine::Animator* animator = nullptr;
    // Scene-set pictures of a filled and of a crossed cell.
    std::shared_ptr<engine::Sprite> spriteFill;
    std::shared_ptr<engine::Sprite> spriteX;

    CellCenterState State() const { return _state; }
    void SetStateValue(CellCenterState value) {
        _state = value;
        _shown = false;
    }

    // Stores the state and shows its picture (Empty hides the image).
    void SetState(CellCenterState value);
    // Sets the "show" / "hide" trigger of the animator.
    void Show();
    void Hide();
    // Hide() unless the cell is filled: the finished picture keeps its filled cells.
    void HideForWin();

protected:
    void Awake() override;

private:
    CellCenterState _state = CellCenterState::Fill;
    // Whether the picture shows _state already: the board redraws every cell on every change,
    // and most cells did not change.
    bool _shown = false;
};
