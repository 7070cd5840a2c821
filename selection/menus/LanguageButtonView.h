// One language button: its language, its selection mark, and a press that changes the language.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/services/LanguageId.h"

namespace engine {
class GameObject;
}

namespace org::velmora::framework::items {

class LanguageButtonView : public engine::Component {
public:
    // Scene-set: the selection mark and the language.
    engine::GameObject* _selectedGO = nullptr;
    models::LanguageId _language = models::LanguageId::English;
    // Raised with this button first on every press.
    engine::Event<LanguageButtonView*> OnClick;

    models::LanguageId Language() const { return _language; }
    engine::GameObject* SelectedGO() const { return _selectedGO; }
    // Tells the list, changes the language, logs it and reports "change_language".
    void OnClickButton();

protected:
    // Connects the button; a button set not pressable fades its children's texts and images.
    void Start() override;
};

}  // namespace org::velmora::framework::items
