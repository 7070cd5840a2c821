// The unlock menu: offers a locked puzzle for a rewarded video; the reward opens the puzzle and
// starts it on the play screen.
#pragma once

#include <string>
#include <string_view>

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
}
namespace org::velmora::framework::items {
class LocalizedTextView;
class RewardButtonView;
}  // namespace org::velmora::framework::items
namespace org::velmora::gridmark::view::game {
class LevelCell;
}
class LevelInfo;

namespace org::velmora::gridmark::view::menus {

class UnlockLevelMenu : public framework::template_::game::menus::BaseMenu {
public:
    // The rewarded video that opens a puzzle.
    static constexpr std::string_view UNLOCK_LEVEL_AD_ID = "UnlockLevel";
    // Keys of the status line: no video ready yet, and a video that ended without its reward.
    static constexpr std::string_view WAIT_KEY = "unlock_wait";
    static constexpr std::string_view FAILED_KEY = "unlock_failed";

    // Scene-set: the button that plays the video, the button that closes the menu, and the line
    // that tells the player why the puzzle is still locked (may be null).
    framework::items::RewardButtonView* _okBtn = nullptr;
    engine::Button* _cancelBtn = nullptr;
    framework::items::LocalizedTextView* _statusText = nullptr;

    // Takes the tile under "LevelCell" and the puzzle it shows now; without it logs an error and
    // keeps the tile and puzzle it had.
    void SetData(const framework::template_::game::menus::MenuData* data) override;
    // Hides the menu and reports "cancel".
    void OnClickCancel();
    // Back cancels the dialog.
    bool OnBack() override {
        OnClickCancel();
        return true;
    }
    // The reward was earned: opens and saves the puzzle offered, starts it, hides, reports "ok".
    // The puzzle is the one the tile showed when pressed: a grid laid out again meanwhile (a
    // turned or resized window) may have handed the pooled tile to another puzzle.
    void OnRewardComplete();
    // The video ended without its reward: the puzzle stays locked and the menu says so.
    void OnRewardFail();
    // Hides this menu through the manager and forgets the tile and the puzzle.
    void HideThis();

    game::LevelCell* Cell() const { return _cell; }
    // The puzzle offered; null when none.
    LevelInfo* Level() const { return _level; }
    // The status line's key now: empty, WAIT_KEY or FAILED_KEY.
    const std::string& StatusKey() const { return _statusKey; }

    // A dimmed full-screen backdrop with a centred card: title, text, status line, video and
    // cancel buttons.
    static UnlockLevelMenu* Prefab(engine::GameObject& parent);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ShowStart() override;

private:
    void RefreshStatus();

    game::LevelCell* _cell = nullptr;
    LevelInfo* _level = nullptr;
    bool _failed = false;
    bool _subscribed = false;
    std::string _statusKey;
};

}  // namespace org::velmora::gridmark::view::menus
