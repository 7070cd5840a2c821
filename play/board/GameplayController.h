// The play screen's controller: takes the current puzzle, sizes and places the board and clue
// panels, picks touch or joystick control, and is the one path by which marks reach the puzzle.
//
// Direction: the controller and its board (play/board) know nothing above them. Undo, zoom,
// the keys, the joystick menu, the menus and sounds are its clients: they call down into the
// controller, and it tells them what happened only through the events below, to which they
// subscribe when they wake or start and which they leave (Unsubscribe) when destroyed. No file
// of play/board includes a class of play/joystick, play/menus or play/comfort.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "model/Clues.h"
#include "play/board/JoystickButton.h"

namespace engine {
class RectTransform;
}
namespace org::velmora::gridmark::view::game {
class CenterPanel;
}

namespace engine {
struct PointerEventData;
}

class CellCenter;
class CellWithNumber;
class LeftPanel;
class LevelInfo;
class TopPanel;

// The moments of a press on the board. Began holds the player's step open until the press is
// Ended (its marks stand as one step) or Cancelled (what it painted is taken back: a second
// finger turned it into a pinch).
enum class StrokePhase { Began, Ended, Cancelled };

// A pointer event on the board offered to the helpers before the board paints with it; one that
// sets `taken` keeps it (the zoom's middle button, second finger and wheel).
struct BoardPointer {
    enum class Phase { Press, Drag, Release, Wheel };
    Phase phase;
    const engine::PointerEventData& event;
    bool taken = false;
};

class GameplayController : public engine::Component {
public:
    // The live controller; null before one is created and after it is destroyed.
    static GameplayController* Instance;

    // Scene-set references and templates.
    engine::RectTransform* panelMain = nullptr;
    LeftPanel* leftPanel = nullptr;
    TopPanel* topPanel = nullptr;
    org::velmora::gridmark::view::game::CenterPanel* centerPanel = nullptr;
    engine::Prefab<CellCenter> templateCellCenter;
    engine::Prefab<CellWithNumber> templateCellWithNumber;

    // The puzzle being played (the catalogue's currentLevel when the screen opened).
    LevelInfo* info = nullptr;
    int maxLeft = 0;
    int maxTop = 0;
    bool isShowEndGame = false;
    bool isControlJoystick = false;
    // A menu covers the board (set by the play overlay as it hides and shows again): nothing the
    // player does reaches the board then, neither a press, a key, the pad nor a mark.
    bool boardCovered = false;
    // Whether the player's input may act on the board: not covered and not solved.
    bool AcceptsInput() const { return !boardCovered && !isShowEndGame; }
    JoystickButton joystickButton = JoystickButton::None;
    // Scene-set: the screen canvas whose rectangle gives the space available.
    engine::RectTransform* rtCanvas = nullptr;
    // The canvas rectangle shrunk by 50 units in width and height.
    engine::Rect size;

    // Raised once, by the change that solves the puzzle.
    engine::Event<> OnGameEnd;

    // What happened, for the clients. Each is raised synchronously by the call that caused it.
    // A real change of cell (i, j) from one value to another, by the player, the hint, the
    // joystick or an automatic cross (a restart raises OnRestart instead).
    engine::Event<int, int, int, int> OnCellChanged;
    // A press on the board began, ended or was cancelled (raised by the board).
    engine::Event<StrokePhase> OnStroke;
    // The puzzle was restarted: every mark is cleared; the text holds the marks it had. Raised
    // before the attempt's clock is reset, which still reads the time the attempt took.
    engine::Event<const std::string&> OnRestart;
    // The board is about to be laid out afresh (a new canvas size or control mode). A client
    // that laid it out its own way gives that up and sets the flag, so the fresh layout runs
    // even at an unchanged cell size.
    engine::Event<bool&> OnRelayout;
    // Joystick control was switched on (true) or off (false); raised by every
    // SetControlJoystick, also one that keeps the mode.
    engine::Event<bool> OnControlModeChanged;
    // Raised just before OnGameEnd: clients put the board back as the plain layout has it, since
    // the win sequence takes the picture from there.
    engine::Event<> OnGameEnding;
    // A pointer event on the board, offered before the board uses it (raised by the board).
    engine::Event<BoardPointer&> OnBoardPointer;

    // Removes every subscription `owner` holds on the events above.
    void Unsubscribe(const void* owner);

    // Builds the whole play screen for info.
    void LoadCross();
    // Clue lists of the rows / columns of info; raise maxLeft / maxTop to their longest line.
    ClueLines GetLeftBoardNumbers();
    ClueLines GetTopBoardNumbers();
    // Cycles cell (i, j) undecided -> filled -> cross -> undecided; returns the value written,
    // or 0 with nothing done outside the grid.
    int ChangeToNextValue(int i, int j);
    // Writes value into (i, j); a real change vibrates and redraws the cell and the clues of
    // its row and column (what RefreshView would change). Announces the end of the game once
    // the puzzle is solved. Returns value unchanged.
    int ChangeValue(int i, int j, int value);
    // The same at a position of x = row, y = column (truncated).
    int ChangeValue(engine::Vector2 cursor, int value);
    // Progress value (0, 1 or 2) of the cell at the truncated position.
    int GetValue(engine::Vector2 cursor) const;
    // Redraws the cells, then recolours the row clues and the column clues.
    void RefreshView();
    // Whether the current puzzle is solved; input is refused while it is.
    bool IsEndCurrentLevel() const;
    // Raises OnGameEnd unless it was raised already.
    void ShowEndGame();
    // Plays the hide of the row clues, the column clues and the board.
    void HideAll();
    // Paints the held joystick mark into the cursor cell (nothing when no mark is held).
    void AcceptJoystickValue();
    // Switches joystick control on or off (OnControlModeChanged: the joystick menu follows); a
    // board laid out before shrinks where needed to stay clear of the controls.
    void SetControlJoystick(bool value);
    bool IsControlJoystick() const { return isControlJoystick; }
    void SetJoystickButton(JoystickButton v) { joystickButton = v; }
    // Clears every mark of the current puzzle, raises OnRestart and redraws; does not save.
    void ResetCurrentLevel();
    // Lays the clue panels and the board out at this cell size and places them, as a fresh
    // layout would (the zoom's way back to the whole board).
    void LayoutAt(int rectSize);

    // Cell edge length for a w x h board with the given clue counts in a space of this size:
    // the smallest of 120 and the two whole-number quotients.
    static int RectSizeFor(engine::Vector2 space, int w, int h, int maxLeft, int maxTop);
    // Cells smaller than this switch joystick control on.
    static constexpr int JOYSTICK_BELOW = 70;
    static constexpr int MAX_RECT_SIZE = 120;
    // The cell size a start on the canvas of `size` takes for info: the sizing rule, made
    // smaller only where the board and clues would reach under the top bar or, when the cells
    // come out below JOYSTICK_BELOW (joystick control), into the controls' space.
    int FreshRectSize() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Inside(int i, int j) const;
    // The sizing rule's cell size for info on the canvas of `size`, made smaller where the
    // board and clues would not fit the board's space (BoardSpace) in this control mode.
    int FittedRectSize(bool joystick) const;
    // Row clues at the lower left of panelMain, the board to their right, column clues above
    // it; panelMain sized to hold them.
    void PlaceParts();
    // Lays the clue panels and the board out again at a new cell size (nothing when unchanged).
    void ApplyRectSize(int rectSize);

    // The canvas size the board was last laid out for; negative before LoadCross.
    engine::Vector2 _layoutCanvas{-1, -1};
};
