// The win menu: the solved puzzle's title and a continue button back to the main menu.
#pragma once

#include <vector>

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class LevelInfo;
class PlayMenusLayout;

namespace org::velmora::gridmark::view::menus {

class WinMenu : public org::velmora::framework::template_::game::menus::BaseMenu {
public:
    // Scene-set.
    engine::Text* _nameText = nullptr;
    engine::Button* _continueBtn = nullptr;
    // The solve's time and the puzzle's best time, with the new-best mark.
    engine::Text* _timeText = nullptr;
    engine::Text* _bestText = nullptr;
    engine::GameObject* _newBestMark = nullptr;
    // One filled pip per grade step; the row is hidden for a puzzle without a grade.
    engine::GameObject* _gradeRoot = nullptr;
    std::vector<engine::GameObject*> _gradePips;

    // A made or entered puzzle's code and the button that copies it; hidden for other puzzles.
    engine::GameObject* _codeRoot = nullptr;
    // The best time a new best beat, and on the daily puzzle the streak and the time until the
    // next one.
    engine::Text* _previousText = nullptr;
    engine::Text* _dailyText = nullptr;
    // After a win: the next puzzle to play (hidden when there is none). On a puzzle opened
    // solved: play it again from an empty board.
    engine::Button* _nextBtn = nullptr;
    engine::Button* _againBtn = nullptr;

    // Set before the menu shows for a puzzle that was already solved when the screen opened: it
    // shows the title and best time and offers "Play again"; nothing is reported.
    bool review = false;
    // Scene-set, may be absent: the layout that places the card, told when its height changes.
    PlayMenusLayout* _layout = nullptr;
    engine::Text* _codeText = nullptr;
    engine::Button* _copyBtn = nullptr;

    void OnClickContinue();
    // Puts the puzzle's code on the clipboard.
    void OnClickCopy();
    // Opens the next puzzle to play on a fresh play screen.
    void OnClickNext();
    // Clears the solved puzzle's marks (saved) and opens it again on a fresh play screen.
    void OnClickAgain();
    // The puzzle "Next puzzle" opens; null when there is none.
    LevelInfo* NextLevel() const { return _next; }

private:
    // Stacks the rows shown under the best time and the buttons under them, and fits the card's
    // height to what is shown: hidden rows leave no gap.
    void Stack();

    LevelInfo* _next = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;
    // Shows the localized title of the current puzzle, its time and best time, and reports
    // the win.
    void ShowStart() override;
};

}  // namespace org::velmora::gridmark::view::menus
