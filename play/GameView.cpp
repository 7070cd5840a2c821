// The win sequence of the play screen.
#include "play/GameView.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "framework/tweens/TweenRoutine.h"
#include "play/board/CenterPanel.h"
#include "model/LevelInfo.h"
#include "model/LevelsController.h"
#include "play/board/GameplayController.h"
#include "play/menus/WinMenu.h"

namespace org::velmora::gridmark::view::game {

using framework::debug::Log;
using framework::template_::game::controllers::MenusController;

void GameView::Start() {
    _animator = GetComponent<engine::Animator>();
    if (auto* controller = GameplayController::Instance) {
        controller->OnGameEnd.Add(this, [this] { OnGameEnd(); });
        _subscribed = true;
    }
    // After every start of this frame, so the board is built and laid out.
    auto* catalogue = LevelsController::Instance();
    if (catalogue && catalogue->currentLevel && catalogue->currentLevel->IsDone())
        Invoke("ShowSolved", 0, [this] { ShowSolved(); });
}

void GameView::ShowSolved() {
    auto* controller = GameplayController::Instance;
    if (!controller || controller->isShowEndGame) return;
    controller->isShowEndGame = true;  // no input, no relayout: the picture owns the screen
    if (_playControls) _playControls->blocksRaycasts = false;
    if (_centerPanel) {
        _centerPanel->DetachUnrectCell();
        if (engine::GameObject* cells = _centerPanel->CellsParent(); cells && _resultParent) {
            cells->SetParent(_resultParent, true);
            MoveToCenter(&cells->rectTransform());
        }
    }
    if (_animator) _animator->SetTrigger("win");
    if (auto* menus = MenusController::Instance()) {
        if (auto* win = dynamic_cast<menus::WinMenu*>(menus->Find(typeid(menus::WinMenu))))
            win->review = true;
        menus->Show<menus::WinMenu>();
    }
}

void GameView::OnDestroy() {
    if (_subscribed)
        if (auto* controller = GameplayController::Instance) controller->OnGameEnd.Remove(this);
}

void GameView::OnGameEnd() {
    // Nothing is left to pause, undo or hint: a lamp pressed now would be spent on nothing. The
    // presses go through (to nothing) rather than the buttons turning grey as they fade.
    if (_playControls) _playControls->blocksRaycasts = false;
    if (_centerPanel) {
        _centerPanel->DetachUnrectCell();
        if (engine::GameObject* cells = _centerPanel->CellsParent(); cells && _resultParent)
            cells->SetParent(_resultParent, true);
    }
    if (_animator) _animator->SetTrigger("win");
    Invoke("Win", WIN_DELAY, [this] { Win(); });
}

void GameView::Win() {
    if (_centerPanel)
        if (engine::GameObject* cells = _centerPanel->CellsParent())
            MoveToCenter(&cells->rectTransform());
    if (auto* menus = MenusController::Instance()) menus->Show<menus::WinMenu>();
}

void GameView::MoveToCenter(engine::RectTransform* rt) {
    const engine::Rect size = rt->rect();
    // A board without height has no picture to size; it still moves to the centre.
    float s = size.height > 0 && std::isfinite(size.height) ? RESULT_HEIGHT / size.height
                                                            : rt->localScale().y;
    if (!(size.height > 0)) Log::E("GameView.MoveToCenter", "the picture has no height");
    // A wide picture 500 units tall would leave the screen: it then fits the area's width.
    if (const engine::RectTransform* area = rt->parent(); area && size.width > 0) {
        const float room = area->rect().width - 2 * RESULT_MARGIN;
        if (room > 0 && size.width * s > room) s = room / size.width;
    }
    StartRoutine(TweenRoutine::MoveTo(rt, {0, 0}, MOVE_SECONDS, 0));
    StartRoutine(TweenRoutine::LocalScaleTo(rt, {s, s, s}, MOVE_SECONDS, 0));
}

}  // namespace org::velmora::gridmark::view::game
