// The level screen's confirmation dialog look: a dimmed backdrop that takes every touch, and a
// centred card with a title, a line of text and two buttons.
#pragma once

#include <string_view>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace SelectionDialog {

struct Parts {
    engine::GameObject* root = nullptr;
    engine::GameObject* card = nullptr;
    engine::Button* ok = nullptr;
    engine::Button* cancel = nullptr;
};

// Builds the dialog under `parent`, with the menu animator on its root. A destructive dialog
// highlights its cancel button, not its ok button. Each text is given by
// its language key and the English fallback shown until the language service answers.
Parts Build(engine::GameObject& parent, std::string_view name, std::string_view titleKey,
            std::string_view title, std::string_view textKey, std::string_view text,
            std::string_view okKey, std::string_view ok, std::string_view cancelKey,
            std::string_view cancel, bool destructive = false);

}  // namespace SelectionDialog
