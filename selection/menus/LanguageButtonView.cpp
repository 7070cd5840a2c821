// Language button: press order, and the faded look of a language not offered yet.
#include "selection/menus/LanguageButtonView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/TrackersController.h"

namespace org::velmora::framework::items {

using debug::Log;
using services::ServiceLocalization;

// On start the press is hooked to the Button on the same object, and if that button cannot be
// pressed, the texts and images on its direct children drop to alpha 0.2. A press raises OnClick
// first, then switches the language, then passes the language's name to the log and the tracker.
void LanguageButtonView::Start() {
    auto* button = GetComponent<engine::Button>();
    if (button) button->onClick.Add(this, [this] { OnClickButton(); });
    if (button && !button->interactable()) {
        for (int i = 0; i < gameObject()->childCount(); ++i) {
            engine::GameObject* child = gameObject()->GetChild(i);
            if (auto* text = child->GetComponent<engine::Text>()) {
                // The colour is read, changed in alpha and written back, so the tint of the text
                // stays.
                engine::Color c = text->color();
                c.a = 0.2f;
                text->SetColor(c);
            }
            if (auto* image = child->GetComponent<engine::Image>()) {
                engine::Color c = image->color();
                c.a = 0.2f;
                image->SetColor(c);
            }
        }
    }
}

void LanguageButtonView::OnClickButton() {
    // Listeners run before the switch, so they should rely on the button they are given, as
    // LanguagesView does, not on the current language.
    OnClick(this);
    ServiceLocalization::Instance().ChangeLanguage(_language);
    const std::string name = models::LanguageIdName(_language);
    Log::S("ChangeLanguage = " + name);
    TrackersController::ChangeLanguage(name);
}

}  // namespace org::velmora::framework::items
