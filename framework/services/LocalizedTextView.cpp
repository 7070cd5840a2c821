// Localized text: look the key up, show it, and report keys that give nothing to show.
#include "framework/services/LocalizedTextView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceLocalization.h"

namespace org::velmora::framework::items {

using debug::Log;
using services::ServiceLocalization;

namespace {

// Puts the text of a key into a text element and refreshes it on activation and on a language
// change. These paths all end in SetText, which remembers the key and flag so that
// OnChangeLanguage can run it again. Start subscribes to the service's event and OnDestroy takes
// the subscription back.
std::string ParentName(const engine::GameObject* object) {
    return object->parent() ? object->parent()->name() : "";
}

}  // namespace

void LocalizedTextView::SetText(std::string_view key, bool needLocalized) {
    if (!_txt) _txt = GetComponent<engine::Text>();
    _needLocalized = needLocalized;
    // Stored before the early returns, so a later refresh can retry the key even if nothing could
    // be shown now.
    _key = std::string(key);
    if (key.empty() || !_needLocalized) {
        if (_txt) _txt->SetText(_key);
        return;
    }
    if (!_txt) {
        Log::E("LocalizedTextView.SetText", "not text component in '" + gameObject()->name() +
                                                ", parent = " + ParentName(gameObject()) +
                                                "' for key '" + _key + "'");
        return;
    }
    std::string text = ServiceLocalization::Instance().GetStrById(_key);
    if (!text.empty()) {
        _txt->SetText(std::move(text));
        return;
    }
    Log::E("LocalizedTextView.SetText", "localized string is null or empty for key '" + _key +
                                            "' in '" + gameObject()->name() +
                                            ", parent = " + ParentName(gameObject()));
}

void LocalizedTextView::OnChangeLanguage() {
    // A scene-set _localKey wins, so another key given to SetText lasts only until the next
    // activation or language change.
    SetText(_localKey.empty() ? _key : _localKey, _needLocalized);
}

void LocalizedTextView::OnEnable() {
    OnChangeLanguage();
}

void LocalizedTextView::Start() {
    ServiceLocalization::Instance().OnChangeLanguage.Add(this, [this] { OnChangeLanguage(); });
    _subscribed = true;
    OnChangeLanguage();
}

void LocalizedTextView::OnDestroy() {
    // The HasInstance test keeps teardown from making a new service just to unsubscribe from it.
    if (_subscribed && ServiceLocalization::HasInstance())
        ServiceLocalization::Instance().OnChangeLanguage.Remove(this);
    _subscribed = false;
}

}  // namespace org::velmora::framework::items
