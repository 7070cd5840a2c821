// Play controller: layout of the board and clues, the only writer of marks during play.
#include "play/board/GameplayController.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAudio.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "play/board/CenterPanel.h"
#include "play/board/PanelMainPlacer.h"
#include "play/clues/LeftPanel.h"
#include "play/clues/TopPanel.h"

using org::velmora::framework::debug::Log;
using org::velmora::framework::services::ServiceAudio;
using org::velmora::framework::services::VibrationType;

GameplayController* GameplayController::Instance = nullptr;

void GameplayController::Awake() {
    Instance = this;
}

void GameplayController::Start() {
    auto* catalogue = LevelsController::Instance();
    info = catalogue ? catalogue->currentLevel : nullptr;
    if (rtCanvas) {
        const engine::Rect r = rtCanvas->rect();
        size = engine::Rect{r.x, r.y, r.width - 50, r.height - 50};
    }
    joystickButton = JoystickButton::None;
    // A play scene opened without a puzzle has nothing to build; the board stays empty.
    if (!info) {
        Log::E("GameplayController.Start", "no current level");
        return;
    }
    LoadCross();
}

void GameplayController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameplayController::Unsubscribe(const void* owner) {
    OnGameEnd.Remove(owner);
    OnCellChanged.Remove(owner);
    OnStroke.Remove(owner);
    OnRestart.Remove(owner);
    OnRelayout.Remove(owner);
    OnControlModeChanged.Remove(owner);
    OnGameEnding.Remove(owner);
    OnBoardPointer.Remove(owner);
}

ClueLines GameplayController::GetLeftBoardNumbers() {
    return RowClues(*info, maxLeft);
}

ClueLines GameplayController::GetTopBoardNumbers() {
    return ColumnClues(*info, maxTop);
}

int GameplayController::RectSizeFor(engine::Vector2 space, int w, int h, int maxLeft, int maxTop) {
    // Each quotient is cut to a whole number before the smallest is taken.
    const int byWidth = static_cast<int>(std::trunc(space.x / static_cast<float>(w + maxLeft)));
    const int byHeight = static_cast<int>(std::trunc(space.y / static_cast<float>(h + maxTop)));
    return std::min({MAX_RECT_SIZE, byWidth, byHeight});
}

int GameplayController::FittedRectSize(bool joystick) const {
    // The cell size of the sizing rule, made smaller only where the board and its clues would
    // not fit below the top bar and clear of the controls.
    const engine::Vector2 canvas{size.width + 50, size.height + 50};
    const int rule = RectSizeFor({size.width, size.height}, info->w, info->h, maxLeft, maxTop);
    const engine::Rect space = BoardSpace(canvas, joystick);
    return std::min(rule,
                    RectSizeFor({space.width, space.height}, info->w, info->h, maxLeft, maxTop));
}

int GameplayController::FreshRectSize() const {
    // Touch control unless the cells that fit come out smaller than 70; the joystick's controls
    // then take their share of the screen and the board may have to shrink again.
    const int touch = FittedRectSize(false);
    return touch < JOYSTICK_BELOW ? std::min(touch, FittedRectSize(true)) : touch;
}

void GameplayController::LoadCross() {
    const ClueLines left = GetLeftBoardNumbers();
    const ClueLines top = GetTopBoardNumbers();
    const int rectSize = FreshRectSize();

    // The panels make their labels from the controller's template.
    leftPanel->templateCellWithNumber = templateCellWithNumber;
    topPanel->templateCellWithNumber = templateCellWithNumber;
    leftPanel->SetNumbers(left, rectSize);
    topPanel->SetNumbers(top, rectSize);
    centerPanel->Refresh(rectSize);
    leftPanel->RefreshCellsColor();
    topPanel->RefreshCellsColor();

    PlaceParts();
    _layoutCanvas = {size.width + 50, size.height + 50};

    SetControlJoystick(rectSize < JOYSTICK_BELOW);
    joystickButton = JoystickButton::None;
}

void GameplayController::PlaceParts() {
    leftPanel->SetPosition({0, 0});
    centerPanel->SetPosition({leftPanel->GetSize().x, 0});
    topPanel->SetPosition({centerPanel->GetPosition().x, centerPanel->GetSize().y});
    if (panelMain)
        panelMain->SetSize({topPanel->GetPosition().x + topPanel->GetSize().x,
                            topPanel->GetPosition().y + topPanel->GetSize().y});
}

void GameplayController::LayoutAt(int rectSize) {
    leftPanel->LayoutNumbers(rectSize);
    topPanel->LayoutNumbers(rectSize);
    centerPanel->Layout(rectSize);
    PlaceParts();
}

void GameplayController::ApplyRectSize(int rectSize) {
    // A layout of a client's own (a zoom) is given up: the new one starts from the whole board.
    bool dropped = false;
    OnRelayout.Invoke(dropped);
    if (!dropped && rectSize == centerPanel->RectSize()) return;
    leftPanel->LayoutNumbers(rectSize);
    topPanel->LayoutNumbers(rectSize);
    centerPanel->Layout(rectSize);
    PlaceParts();
}

void GameplayController::Update() {
    if (!info || !rtCanvas || _layoutCanvas.x < 0) return;
    const engine::Vector2 canvas = rtCanvas->rect().size();
    if (canvas == _layoutCanvas) return;
    // The window changed size: lay the board out as a fresh start at this size would.
    const engine::Rect r = rtCanvas->rect();
    size = engine::Rect{r.x, r.y, r.width - 50, r.height - 50};
    _layoutCanvas = canvas;
    // Once the puzzle is solved the win sequence owns the picture's place.
    if (isShowEndGame) return;
    const int rectSize = FreshRectSize();
    ApplyRectSize(rectSize);
    const bool joystick = rectSize < JOYSTICK_BELOW;
    if (joystick != isControlJoystick) SetControlJoystick(joystick);
}

bool GameplayController::Inside(int i, int j) const {
    return info && 0 < info->w && 0 <= j && j < info->w && 0 < info->h && 0 <= i && i < info->h;
}

int GameplayController::ChangeToNextValue(int i, int j) {
    if (!Inside(i, j)) return 0;
    const int current = info->GetProgressValue(i, j);
    const int next = current == 0 ? 1 : (current == 1 ? 2 : 0);
    return ChangeValue(i, j, next);
}

int GameplayController::ChangeValue(int i, int j, int value) {
    const int before = Inside(i, j) ? info->GetProgressValue(i, j) : 0;
    if (Inside(i, j) && info->SetProgressValue(i, j, value)) {
        OnCellChanged.Invoke(i, j, before, value);
        ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
        // What RefreshView would redraw, limited to what one cell can change: the cell and
        // the clues of its row and its column.
        centerPanel->RefreshhCell(i, j);
        leftPanel->RefreshLineColor(i);
        topPanel->RefreshLineColor(j);
    }
    // Also outside the grid and for an unchanged cell: the end is announced once, whatever
    // change revealed it.
    if (IsEndCurrentLevel()) ShowEndGame();
    return value;
}

int GameplayController::ChangeValue(engine::Vector2 cursor, int value) {
    return ChangeValue(static_cast<int>(cursor.x), static_cast<int>(cursor.y), value);
}

int GameplayController::GetValue(engine::Vector2 cursor) const {
    const int i = static_cast<int>(cursor.x);
    const int j = static_cast<int>(cursor.y);
    // The cursor is held inside the grid; anything else reads as undecided.
    if (!Inside(i, j)) return 0;
    return info->GetProgressValue(i, j);
}

void GameplayController::RefreshView() {
    centerPanel->RefreshhCells();
    leftPanel->RefreshCellsColor();
    topPanel->RefreshCellsColor();
}

bool GameplayController::IsEndCurrentLevel() const {
    auto* catalogue = LevelsController::Instance();
    const LevelInfo* current = catalogue ? catalogue->currentLevel : nullptr;
    return current && current->IsDone();
}

void GameplayController::ShowEndGame() {
    if (isShowEndGame) return;
    isShowEndGame = true;
    // The win is in the save file before anything records it (statistics, the win event): a
    // kill from here on keeps the solved picture.
    if (auto* catalogue = LevelsController::Instance(); catalogue && catalogue->currentLevel)
        catalogue->SaveLevel(*catalogue->currentLevel);
    // The picture leaves from the whole board.
    OnGameEnding.Invoke();
    Log::S("GameplayController.ShowEndGame", "level done");
    OnGameEnd.Invoke();
}

void GameplayController::HideAll() {
    leftPanel->Hide();
    topPanel->Hide();
    centerPanel->Hide();
}

void GameplayController::AcceptJoystickValue() {
    if (IsEndCurrentLevel() || !centerPanel || boardCovered) return;
    int value;
    switch (joystickButton) {
        case JoystickButton::Empty:
            value = 0;
            break;
        case JoystickButton::Rect:
            value = 1;
            break;
        case JoystickButton::X:
            value = 2;
            break;
        default:
            return;
    }
    ChangeValue(static_cast<int>(centerPanel->cursor.x), static_cast<int>(centerPanel->cursor.y),
                value);
}

void GameplayController::SetControlJoystick(bool value) {
    isControlJoystick = value;
    // The board takes the size this mode gives it: clear of the controls when they show, the
    // touch size again when they go.
    if (info && _layoutCanvas.x >= 0 && !isShowEndGame) ApplyRectSize(FittedRectSize(value));
    OnControlModeChanged.Invoke(value);
}

void GameplayController::ResetCurrentLevel() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue || !catalogue->currentLevel) return;
    LevelInfo& level = *catalogue->currentLevel;
    const std::string before = level.progress;
    level.Reset();
    // Heard before the clock goes back to zero, so a client can keep the attempt's time.
    if (&level == info) OnRestart.Invoke(before);
    // A fresh attempt is timed from zero; the best time stays.
    GameStatistics::Instance().ResetTime(level.name);
    centerPanel->RefreshhCells();
    leftPanel->RefreshCellsColor();
    topPanel->RefreshCellsColor();
}
