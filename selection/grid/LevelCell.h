// One tile of the level grid: a puzzle's title, size and progress picture, its state shown by
// an animator, and the press that opens the puzzle or offers it for unlocking.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Animator;
class AnimatorController;
class Image;
class Sprite;
class Text;
}  // namespace engine
namespace org::velmora::framework::items {
class LocalizedTextView;
}
class LevelInfo;

namespace org::velmora::gridmark::view::game {

class LevelCell : public engine::Component {
public:
    // Animator triggers, one per state a tile shows.
    static constexpr std::string_view TRIGGER_DONE = "done";
    static constexpr std::string_view TRIGGER_PROGRESS = "progress";
    static constexpr std::string_view TRIGGER_IDLE = "idle";
    static constexpr std::string_view TRIGGER_LOCKED = "locked";
    static constexpr std::string_view TRIGGER_UNLOCK = "unlock";

    // Scene-set: title label, size label, preview image.
    framework::items::LocalizedTextView* textName = nullptr;
    engine::Text* textSize = nullptr;
    engine::Image* imagePreview = nullptr;
    // Scene-set: the grade's pips (one filled part per grade step) and the daily ribbon.
    engine::GameObject* gradeRoot = nullptr;
    std::vector<engine::GameObject*> gradePips;
    engine::GameObject* dailyRibbon = nullptr;

    // Shows puzzle `value` (a record of the catalogue): title, size, state and, for a puzzle
    // done or in progress, its picture. Called whenever the tile is bound.
    void SetInfo(LevelInfo* value);
    // A w x h picture of `value` (cell codes, row-major from the top): '1' opaque white, any
    // other character clear white; point filtered, pivot at the centre, 1 pixel per unit.
    static std::shared_ptr<engine::Sprite> CreatePreviewSprite(int w, int h,
                                                               std::string_view value);
    // The tile's button: an open puzzle starts on the play screen, a locked one is offered in
    // the unlock menu (through OnLockedClick).
    void Click();
    // Opens the puzzle, saves the catalogue and plays the unlock animation.
    void UnlockLevel();
    // Opens `level` and saves the catalogue: what UnlockLevel does, without a tile.
    static void OpenLevel(LevelInfo& level);
    // Raised by Click on a locked puzzle with the tile pressed; the scene's unlock menu answers
    // it by showing itself with the tile under its "LevelCell" key.
    static engine::Event<LevelCell*>& OnLockedClick();

    LevelInfo* Info() const { return _info; }

    // The size label's text for a w x h puzzle: the width, "x", the height ("15x10").
    static std::string SizeText(int w, int h);

    // The tile's five states as drawn for this game: done (picture and title), progress
    // (partial picture, "???"), idle (the size), locked (a lock), unlock (the lock opening).
    static std::shared_ptr<const engine::AnimatorController> CreateAnimatorController();
    // The standard tile, TILE_WIDTH x TILE_HEIGHT, placed by its lower-left corner at the
    // content's top-left.
    static constexpr float TILE_WIDTH = 180;
    static constexpr float TILE_HEIGHT = 250;
    static LevelCell* Prefab(engine::GameObject& parent);

protected:
    void Awake() override;
    void Start() override;

private:
    void SetTrigger(std::string_view name);
    // The size label, with the best time of a solved puzzle.
    void RefreshSize();
    // Sizes the preview inside its frame so that a non-square puzzle keeps its proportions.
    void FitPreview();

    LevelInfo* _info = nullptr;
    engine::Animator* _animator = nullptr;
};

}  // namespace org::velmora::gridmark::view::game
