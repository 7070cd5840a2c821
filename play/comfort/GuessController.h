// Trying a guess: while "Try" is on, the marks the player makes are guesses, drawn in the accent
// colour over the board. "Keep" makes them ordinary marks as one undo step; "Drop" puts back
// what every guessed cell held. Contradictions and the clue colours judge the board as it shows,
// guesses included; the save file only ever gets the board without them, and the layer keeps in
// a file of its own beside the undo history, so it outlives the screen and the game. A guess
// that completes the picture is kept: the win stands.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "model/GuessLayer.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GameplayController;
class LevelInfo;

class GuessController : public engine::Component {
public:
    static GuessController* Instance;

    // Scene-set, may be absent: the buttons that start guessing and that keep or drop the
    // guesses; shown by whether guessing goes on.
    engine::GameObject* tryButton = nullptr;
    engine::GameObject* keepButton = nullptr;
    engine::GameObject* dropButton = nullptr;

    bool Trying() const { return _layer.active(); }
    const GuessLayer& Layer() const { return _layer; }
    // Starts guessing (nothing when already guessing or the puzzle is solved).
    void Try();
    // The guesses become marks, one undo step; guessing ends.
    void Keep();
    // Every guessed cell goes back to what it held; guessing ends.
    void Drop();
    // The accent-coloured marks drawn over guessed cells now.
    int DrawnGuesses() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Follow();
    LevelInfo* Level() const;
    // Draws (or takes away) the accent mark over cell `index`.
    void Redraw(int index);
    void RedrawAll();
    void Write();
    void End();

    GameplayController* _followed = nullptr;
    LevelInfo* _level = nullptr;
    GuessLayer _layer;
    bool _dirty = false;
    bool _loaded = false;
    engine::GameObject* _marks = nullptr;
    std::vector<engine::Image*> _cells;
};
