// "Explain the next step", a free hint that fills nothing: the line solver looks at the player's
// own marks, the line where it decides the most cells is highlighted, those cells get a faint
// outline, and a short sentence says why. Marks that no placement of a line's clue fits are
// named instead, and a board where no single line decides more says so.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "model/solver/Explain.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GameplayController;

class ExplainHint : public engine::Component {
public:
    static ExplainHint* Instance;

    // Works out the next step on the current marks, shows it and returns it (Stuck with
    // nothing shown when no puzzle is being played).
    gridmark::solver::Explanation Explain();
    // The sentence for an explanation, in the player's language.
    static std::string Sentence(const gridmark::solver::Explanation& step);
    // The notice key and arguments of that sentence.
    static std::string Key(const gridmark::solver::Explanation& step);
    static std::vector<std::string> Args(const gridmark::solver::Explanation& step);
    // Takes the highlight away (a mark changed, the board moved, the screen goes).
    void Clear();
    // The highlight now on the board: the line's bar (null when none) and one outline per cell.
    const engine::Image* LineBar() const { return _bar; }
    const std::vector<engine::Image*>& Outlines() const { return _outlines; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Follow();
    void Draw(const gridmark::solver::Explanation& step);

    GameplayController* _followed = nullptr;
    engine::GameObject* _layer = nullptr;
    engine::Image* _bar = nullptr;
    std::vector<engine::Image*> _outlines;
};
