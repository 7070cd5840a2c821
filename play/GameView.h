// The play screen's root view: waits for the end of the game, then sets the unfilled cells
// aside, plays the screen's "win" animation and glides the finished picture to the centre of
// the result area before the win menu opens.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace org::velmora::gridmark::view::game {

class CenterPanel;

class GameView : public engine::Component {
public:
    // Scene-set: the board.
    CenterPanel* _centerPanel = nullptr;
    // Scene-set: the area in whose centre the finished picture is shown.
    engine::GameObject* _resultParent = nullptr;
    // Scene-set, may be absent: the group of the play controls (pause, undo, redo, hint), which
    // stop taking presses at the game end; the "win" animation fades them with the board.
    engine::CanvasGroup* _playControls = nullptr;

    // Handler of the controller's game end: controls off, detach, re-parent, "win", Win() in
    // 0.5 s.
    void OnGameEnd();
    // The second half: the picture glides to the centre, the win menu shows.
    void Win();
    // A puzzle already solved when the screen opened: it shows as its finished picture at the
    // centre, with the win menu in its review form (title, best time, "Play again"), and the
    // board takes no input. Nothing is recorded or reported.
    void ShowSolved();
    // Moves rt to (0, 0) of its parent and scales it to 500 units tall, both over 0.3 s.
    void MoveToCenter(engine::RectTransform* rt);

    // Height the finished picture takes, and how long it glides.
    static constexpr float RESULT_HEIGHT = 500;
    static constexpr float MOVE_SECONDS = 0.3f;
    static constexpr float WIN_DELAY = 0.5f;
    // Space kept at each side of a picture too wide for the result area.
    static constexpr float RESULT_MARGIN = 40;

    engine::Animator* animator() const { return _animator; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Animator* _animator = nullptr;
    bool _subscribed = false;
};

}  // namespace org::velmora::gridmark::view::game
