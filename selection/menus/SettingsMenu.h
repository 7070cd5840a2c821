// The settings menu: the sound, music and vibration switches, the languages, the two social
// pages that each give 20 hints on a first visit, and the way to reset every puzzle.
#pragma once

#include <string>
#include <string_view>

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
}

namespace org::velmora::gridmark::view::menus {

class SettingsMenu : public framework::template_::game::menus::BaseMenu {
public:
    static constexpr std::string_view INSTAGRAM_HELPS_KEY = "InstagramHelps";
    static constexpr std::string_view FACEBOOK_HELPS_KEY = "FacebookHelps";
    // Hints given for each page's first visit.
    static constexpr int SOCIAL_HELPS = 20;

    // Scene-set: the two social buttons and the close button.
    engine::Button* _instagramButton = nullptr;
    engine::Button* _facebookButton = nullptr;
    engine::Button* _closeBtn = nullptr;
    // Scene-set: each social card's reward, "+20" while offered, and its look once taken.
    engine::GameObject* _instagramOffer = nullptr;
    engine::GameObject* _instagramTaken = nullptr;
    engine::GameObject* _facebookOffer = nullptr;
    engine::GameObject* _facebookTaken = nullptr;
    // Scene-set: opens the reset confirmation (no part of the behaviour above).
    engine::Button* _resetBtn = nullptr;
    // Scene-set, from the application's configuration: the maker's page addresses.
    std::string _instagramPage;
    std::string _facebookPage;

    void OnClickInstagram();
    void OnClickFacebook();
    // Each social button is pressable, and shows its reward as an offer, exactly while its page
    // has not given its hints.
    void RefreshButtons();
    void OnClickClose();
    // Back closes the sheet, as its close button does.
    bool OnBack() override {
        OnClickClose();
        return true;
    }

    // A full panel: title, close button, switches, languages, social buttons, reset. The page
    // addresses are those of the running application's configuration.
    static SettingsMenu* Prefab(engine::GameObject& parent);

protected:
    void Start() override;

private:
    void Visit(std::string_view key, std::string_view address);
};

}  // namespace org::velmora::gridmark::view::menus
