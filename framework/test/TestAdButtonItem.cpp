// A placement button of the ads test panel.
#include "framework/test/TestAdButtonItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ads/RewardButtonView.h"
#include "framework/ads/ServiceAds.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::test {

using debug::Log;
using services::ServiceAds;

void TestAdButtonItem::Start() {
    // A reward button view already starts the video on a click; a second listener here would
    // ask for the same video twice.
    if (GetComponent<items::RewardButtonView>()) return;
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Add(this, [this] { OnClick(); });
        _listening = true;
    }
}

void TestAdButtonItem::OnDestroy() {
    if (!_listening) return;
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(this);
}

void TestAdButtonItem::Init(const AdIdData* data) {
    _data = data;
    if (!data) return;
    if (label) label->SetText(data->Name);
    if (auto* reward = GetComponent<items::RewardButtonView>())
        reward->Init(data->Name, nullptr, nullptr);
}

void TestAdButtonItem::OnClick() {
    if (!_data) {
        Log::E("TestAdButtonItem.OnClick", "data is null");
        return;
    }
    if (_type == Type::REWARD)
        ServiceAds::Instance().ShowVideoRewarded(_data->Name, nullptr, nullptr);
    else
        ServiceAds::Instance().ShowInterstitial(_data->Name);
}

}  // namespace org::velmora::framework::test
