// "New puzzle" sheet of the level screen: width, height and grade of a generated puzzle, then
// Play; or a puzzle's code, typed or pasted, played as it came. Plays go through the
// catalogue's "generated" pack.
#pragma once

#include <string>
#include <vector>

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
class EventSystem;
class GameObject;
class Text;
struct KeyEvent;
}  // namespace engine

namespace org::velmora::gridmark::view::menus {

class NewPuzzleMenu : public framework::template_::game::menus::BaseMenu {
public:
    static constexpr std::string_view WIDTH_KEY = "NEW_PUZZLE_WIDTH";
    static constexpr std::string_view HEIGHT_KEY = "NEW_PUZZLE_HEIGHT";
    static constexpr std::string_view GRADE_KEY = "NEW_PUZZLE_GRADE";
    // Longest code the field takes by typing or pasting.
    static constexpr std::size_t MAX_FIELD = 4096;

    // Scene-set.
    engine::Text* _widthText = nullptr;
    engine::Text* _heightText = nullptr;
    std::vector<engine::Button*> _widthButtons;    // minus, plus
    std::vector<engine::Button*> _heightButtons;   // minus, plus
    std::vector<engine::Button*> _gradeButtons;    // grades 1 to 5
    std::vector<engine::GameObject*> _gradeMarks;  // the chosen grade's highlight
    engine::Button* _playBtn = nullptr;
    engine::Text* _codeText = nullptr;
    engine::Button* _pasteBtn = nullptr;
    engine::Button* _clearBtn = nullptr;
    engine::Button* _playCodeBtn = nullptr;
    engine::Text* _messageText = nullptr;
    engine::Button* _closeBtn = nullptr;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Grade() const { return _grade; }
    const std::string& Code() const { return _code; }

    // Sides step by one within 5..50; the choice is remembered.
    void ChangeWidth(int delta);
    void ChangeHeight(int delta);
    void SetGrade(int grade);
    // Generates a new puzzle of the chosen size and grade and opens it.
    void OnClickPlay();
    // The field's text: what the keys typed, or the clipboard's.
    void SetCode(std::string text);
    void OnClickPaste();
    // Reads the field's code and opens its puzzle, or says why it cannot.
    void OnClickPlayCode();
    void OnClickClose();
    // Back closes the sheet, as its close button does.
    bool OnBack() override {
        OnClickClose();
        return true;
    }
    // Typing into the code field while the sheet is shown.
    void OnKey(const engine::KeyEvent& key);

    static NewPuzzleMenu* Prefab(engine::GameObject& parent);

protected:
    void Start() override;
    void OnDestroy() override;
    void ShowStart() override;

private:
    void Refresh();
    void ShowMessage(std::string_view key);

    int _width = 15;
    int _height = 15;
    int _grade = 3;
    std::string _code;
    engine::EventSystem* _keys = nullptr;
};

}  // namespace org::velmora::gridmark::view::menus
