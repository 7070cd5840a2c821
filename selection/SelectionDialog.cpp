// Confirmation dialog prefab shared by the unlock and reset menus.
#include "selection/SelectionDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/services/SoundClick.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionUi.h"

namespace SelectionDialog {

namespace {

// `x` shifts the button from the middle of the card's bottom edge, and its own bottom sits 50
// units above that edge. At -170 and 170, buttons 300 wide leave a gap of 40 between them.
engine::Button* DialogButton(engine::GameObject* card, std::string_view name, float x, bool primary,
                             std::string_view key, std::string_view text) {
    auto* go = SelectionUi::Box(card, std::string(name), {0.5f, 0}, {0.5f, 0}, {x, 50}, {300, 120});
    auto* face = SelectionUi::Picture(go, SelectionArt::RoundedCard({300, 120}),
                                      primary ? &ThemePalette::accent : &ThemePalette::muted, true);
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = face;
    go->AddComponent<SoundClick>();
    // The text gets its own child because a theme colour applies to both image and text of an
    // object: on the button itself, it would share the face's colour.
    auto* label = engine::GameObject::Create("Label", go);
    label->rectTransform().Stretch();
    SelectionUi::Label(label, text, 40, engine::TextAnchor::MiddleCenter,
                       primary ? &ThemePalette::onAccent : &ThemePalette::text, key);
    return button;
}

}  // namespace

Parts Build(engine::GameObject& parent, std::string_view name, std::string_view titleKey,
            std::string_view title, std::string_view textKey, std::string_view text,
            std::string_view okKey, std::string_view ok, std::string_view cancelKey,
            std::string_view cancel, bool destructive) {
    Parts parts;
    auto* root = engine::GameObject::Create(std::string(name), &parent);
    root->rectTransform().Stretch();
    auto* backdrop = root->AddComponent<engine::Image>();
    // A fixed colour rather than a palette one, so the screen behind is dimmed alike in every
    // theme.
    backdrop->SetColor(engine::Color{0, 0, 0, 0.55f});
    org::velmora::framework::template_::game::menus::AddMenuAnimator(*root);

    auto* card = SelectionUi::Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {780, 560});
    SelectionUi::Picture(card, SelectionArt::RoundedCard({780, 560}, 32), &ThemePalette::board,
                         true);
    auto* titleGo = SelectionUi::Box(card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -40}, {700, 90});
    SelectionUi::Label(titleGo, title, 52, engine::TextAnchor::MiddleCenter, &ThemePalette::text,
                       titleKey)
        ->SetFontStyle(engine::FontStyle::Bold);
    // Measured down from the card's top, the title ends at 130, this text runs from 150 to 350,
    // and the buttons begin at 390. Longer texts or taller buttons need a taller card.
    auto* textGo = SelectionUi::Box(card, "Text", {0.5f, 1}, {0.5f, 1}, {0, -150}, {680, 200});
    SelectionUi::Label(textGo, text, 38, engine::TextAnchor::UpperCenter, &ThemePalette::textSoft,
                       textKey);

    // No action is hooked to either button here; the caller adds its own through the returned
    // parts.
    parts.root = root;
    parts.card = card;
    // A destructive action is never the highlighted default: there the safe way out is.
    parts.cancel = DialogButton(card, "CancelButton", -170, destructive, cancelKey, cancel);
    // Takes the opposite flag to the cancel button, so exactly one of the two wears the accent
    // colour.
    parts.ok = DialogButton(card, "OkButton", 170, !destructive, okKey, ok);
    return parts;
}

}  // namespace SelectionDialog
