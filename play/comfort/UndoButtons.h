// The top bar's undo and redo buttons: pressable only while there is a step to take.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

class UndoButtons : public engine::Component {
public:
    // Scene-set.
    engine::Button* _undoBtn = nullptr;
    engine::Button* _redoBtn = nullptr;

    // Alpha of a button with nothing to do.
    static constexpr float DIMMED = 0.35f;

    void OnClickUndo();
    void OnClickRedo();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
