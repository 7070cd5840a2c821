// The start of a game test on the real play screen: a boot scene holding a small catalogue and
// a theme, the play and loader scenes, and opening a puzzle through the loader as a tap on a
// level tile does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "selection/themes/ThemeInfo.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestCatalogue.h"

class GameplayController;
class LevelInfo;
class LevelsController;

namespace gmtest {

// The clue colours of TestTheme(): a line done, and one not yet done.
inline constexpr engine::Color kDoneColour{0.1f, 0.7f, 0.2f, 1};
inline constexpr engine::Color kNotDoneColour{0.2f, 0.2f, 0.3f, 1};

// A light theme "light" with the clue colours above and the light palette.
ThemeInfo TestTheme();

// A w x h picture of random cells, about two in three filled; the same for the same seed (it
// seeds engine::Random).
std::string RandomPicture(int w, int h, int seed);

// Adds "scenes/Boot.scene" to the build list: a "LevelsController" whose one pack "test" holds
// these puzzles in order (MakeTestPack), and a "ThemesController" with these themes (not empty).
void AddBootScene(GameHarness& game, std::vector<TestPuzzle> puzzles,
                  std::vector<ThemeInfo> themes = {TestTheme()});
// The same with a catalogue of the caller's making: `fill` adds its packs while the scene is
// built, before the catalogue wakes and merges the save file into them.
void AddBootScene(GameHarness& game, std::function<void(LevelsController&)> fill,
                  std::vector<ThemeInfo> themes = {TestTheme()});
// Adds the game's own "scenes/Play.scene" and "scenes/Loader.scene".
void AddPlayScenes(GameHarness& game);

// Steps frames until the loader's scene switch has ended, `limit` frames at the most.
void UntilSwitched(GameHarness& game, int limit = 600);
// Opens the play screen on the named puzzle through the loader, then steps `settle` more
// frames (20 are past the menus' show animations). The screen's controller, or null when the
// puzzle is unknown or the screen did not open.
GameplayController* OpenPlay(GameHarness& game, std::string_view name, int settle = 20);

// Screen position of the centre of cell (i, j) (row i from the top) of the open board.
engine::Vector2 CellPoint(const GameplayController& play, int i, int j);

// The tests' harness with the boot scene of one random `side` x `side` puzzle "big"
// (RandomPicture with `seed`) loaded, and the play and loader scenes in its build list: where
// the play screen's benchmarks start. `tag` names the data folder.
class BigPuzzleGame : public GameHarness {
public:
    BigPuzzleGame(std::string tag, int side, int seed);
    const int side;
};

// What a start of the play screen gives a puzzle on a canvas of this size (canvas units), worked
// out by a disabled controller outside any play scene: the cell size, and the most clue
// numbers of a row and of a column that the layout makes room for.
struct StartSizing {
    int cell = 0;
    int maxLeft = 0;
    int maxTop = 0;
};
StartSizing SizeAtStart(LevelInfo& level, engine::Vector2 canvas);

}  // namespace gmtest
