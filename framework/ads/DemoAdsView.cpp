// The demo ads' drawing, built in code.
#include "framework/ads/DemoAdsView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/DemoAds.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/ServiceLocalization.h"

namespace org::velmora::framework::services::ads {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Builds the demo ads' canvas in code and redraws it from the SDK's state. Create makes the parts
// and wires them into the view; Awake then hooks the close button and the language event. Update
// ticks the SDK and calls Refresh, which gathers what the drawing depends on into a Drawn record
// and stops if it equals the last one. A language change marks the texts dirty, which also
// discards that record so that everything is laid out again.
constexpr Color kBanner = Color::FromRgba(0x1f2937ff);
constexpr Color kBannerMark = Color::FromRgba(0xfbbf24ff);
constexpr Color kDim = Color::FromRgba(0x000000d9);
constexpr Color kPanel = Color::FromRgba(0x111827ff);
constexpr Color kTitle = Color::FromRgba(0xfbbf24ff);
constexpr Color kText = Color::FromRgba(0xf3f4f6ff);
constexpr Color kMuted = Color::FromRgba(0x9ca3afff);
constexpr Color kBarBack = Color::FromRgba(0x374151ff);
constexpr Color kBarFill = Color::FromRgba(0x34d399ff);
constexpr Color kButton = Color::FromRgba(0x4b5563ff);

// Anchors and pivot at the lower-left corner make the anchored position the offset of the part's
// own lower-left corner from its parent's. Place and the arithmetic in Refresh rely on this.
GameObject* Part(GameObject& parent, std::string name) {
    auto* go = GameObject::Create(std::move(name), &parent);
    auto& rt = go->rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    return go;
}

engine::Image* Fill(GameObject& go, Color color, bool raycast) {
    auto* image = go.AddComponent<engine::Image>();
    image->SetColor(color);
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Label(GameObject& parent, std::string name, Color color, bool bold = false) {
    auto* go = GameObject::Create(std::move(name), &parent);
    // Fills its parent, so a text is moved by placing the parent and not the label itself.
    go->rectTransform().Stretch();
    auto* text = go->AddComponent<engine::Text>();
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    if (bold) text->SetFontStyle(engine::FontStyle::Bold);
    text->raycastTarget = false;
    return text;
}

// Places a part in pixels of the view's canvas (origin at the lower left).
void Place(GameObject* go, float x, float y, float w, float h) {
    auto& rt = go->rectTransform();
    rt.SetAnchoredPosition({x, y});
    rt.SetSizeDelta({w, h});
}

std::string Tr(const char* key) {
    return ServiceLocalization::Instance().GetStrById(key);
}

}  // namespace

DemoAdsView* DemoAdsView::CreateIfDemo() {
    // The cast gives null for any other SDK; without a running world there is nowhere to create
    // the objects.
    auto* demo = dynamic_cast<engine::DemoAds*>(&engine::Platform::Ads());
    if (!demo || !engine::World::TryCurrent()) return nullptr;
    return Create(*demo);
}

DemoAdsView* DemoAdsView::Create(engine::DemoAds& sdk) {
    // Holds back Awake until the end of this function. AddComponent comes before the fields are
    // set, and Awake would otherwise find closeButton null and not hook the click.
    engine::World::Batch batch;
    auto* root = GameObject::Create("DemoAds");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(SORTING_ORDER);

    auto* banner = Part(*root, "Banner");
    Fill(*banner, kBanner, true);
    auto* mark = GameObject::Create("Mark", banner);
    {
        auto& rt = mark->rectTransform();
        // Anchored along the parent's whole left edge: the size delta adds 12 to a zero-width span
        // and 0 to the full height, so the stripe grows with the banner.
        rt.SetAnchors({0, 0}, {0, 1});
        rt.SetPivot({0, 0.5f});
        rt.SetSizeDelta({12, 0});
        rt.SetAnchoredPosition({0, 0});
    }
    Fill(*mark, kBannerMark, false);
    auto* bannerLabel = Label(*banner, "Label", kText, true);

    auto* card = GameObject::Create("Card", root);
    card->rectTransform().Stretch();
    Fill(*card, kDim, true);  // takes every press meant for the game beneath
    auto* panel = Part(*card, "Panel");
    Fill(*panel, kPanel, true);
    auto* title = Label(*Part(*panel, "Title"), "Text", kTitle, true);
    auto* kind = Label(*Part(*panel, "Kind"), "Text", kText);
    auto* countdown = Label(*Part(*panel, "Countdown"), "Text", kText, true);
    auto* hint = Label(*Part(*panel, "Hint"), "Text", kMuted);
    auto* bar = Part(*panel, "Progress");
    Fill(*bar, kBarBack, false);
    auto* fill = Part(*bar, "Fill");
    Fill(*fill, kBarFill, false);
    auto* closeGo = Part(*panel, "Close");
    auto* closeImage = Fill(*closeGo, kButton, true);
    auto* close = closeGo->AddComponent<engine::Button>();
    close->targetGraphic = closeImage;
    auto* closeLabel = Label(*closeGo, "Label", kText, true);
    card->SetActive(false);
    banner->SetActive(false);

    auto* view = root->AddComponent<DemoAdsView>();
    view->sdk = &sdk;
    view->banner = banner;
    view->bannerLabel = bannerLabel;
    view->card = card;
    view->panel = panel;
    view->cardTitle = title;
    view->cardKind = kind;
    view->countdown = countdown;
    view->hint = hint;
    view->progressBar = bar;
    view->progressFill = fill;
    view->closeButton = close;
    view->closeLabel = closeLabel;
    return view;
}

void DemoAdsView::Awake() {
    // Made inside a batch, so the parts are wired by now.
    if (closeButton)
        closeButton->onClick.Add(this, [this] {
            if (sdk) sdk->CloseCard();
            Refresh();
        });
    ServiceLocalization::Instance().OnChangeLanguage.Add(this, [this] {
        _textsDirty = true;
        Refresh();
    });
}

void DemoAdsView::OnDestroy() {
    // At shutdown the service may be gone before this view, so it is asked for only while it
    // exists.
    if (ServiceLocalization::HasInstance())
        ServiceLocalization::Instance().OnChangeLanguage.Remove(this);
    if (closeButton) closeButton->onClick.Remove(this);
}

void DemoAdsView::Update() {
    if (!sdk) return;
    // Real seconds: a video keeps playing while the game's time is paused.
    sdk->Tick(engine::Time::unscaledDeltaTime());
    Refresh();
    // A routine that waits frame by frame keeps the frame loop awake while a load is pending or
    // a card is up, even when nothing else on screen moves.
    if (sdk->Busy() && !_keepingAwake) {
        // The flag keeps later frames from starting a second routine while one runs. KeepAwake
        // clears it at its end, so the next load or card can start another.
        _keepingAwake = true;
        StartRoutine(KeepAwake());
    }
}

engine::Routine DemoAdsView::KeepAwake() {
    while (sdk && sdk->Busy()) co_await engine::NextFrame{};
    _keepingAwake = false;
}

void DemoAdsView::ApplyTexts() {
    _textsDirty = false;
    if (bannerLabel) bannerLabel->SetText(Tr("demo_ad_banner"));
    if (cardTitle) cardTitle->SetText(Tr("demo_ad"));
    if (closeLabel) closeLabel->SetText(Tr("demo_ad_close"));
    _drawn = Drawn{};  // the kind and hint lines depend on the card: lay out again
}

void DemoAdsView::Refresh() {
    if (!sdk) return;
    if (_textsDirty) ApplyTexts();
    const engine::IScreen& screen = engine::Platform::Screen();
    const engine::Rect safe = screen.SafeArea();
    const auto banners = sdk->VisibleBanners();
    const auto& c = sdk->card();

    Drawn now;
    now.screenW = screen.Width();
    now.screenH = screen.Height();
    now.safeX = safe.x;
    now.safeY = safe.y;
    now.safeW = safe.width;
    now.safeH = safe.height;
    now.banners = static_cast<int>(banners.size());
    if (!banners.empty()) {
        // A single strip is drawn however many banners are visible; the last in the list gives its
        // edge and height.
        now.bannerTop = banners.back().position == engine::AdPosition::Top;
        now.bannerHeight = banners.back().height;
    }
    now.cardKind = static_cast<int>(c.kind);
    now.canClose = sdk->CardCanClose();
    now.secondsLeft = sdk->VideoSecondsLeft();
    // Rounded to thousandths so that tiny steps do not force a new layout: 0.41237 and 0.41241
    // both become 0.412.
    now.progress = std::round(sdk->VideoProgress() * 1000.0f) / 1000.0f;
    now.rewarded = c.rewarded;
    if (now == _drawn) return;
    _drawn = now;

    const float W = static_cast<float>(now.screenW);
    const float H = static_cast<float>(now.screenH);
    // One unit is a 1080th of the shorter side, so the cards look alike on every window.
    const float u = std::max(1.0f, std::min(W, H)) / 1080.0f;

    // The banner sits at the safe area's edge, as wide as the safe area.
    banner->SetActive(!banners.empty());
    if (!banners.empty()) {
        const float h = now.bannerHeight;
        // y grows upward, so a top banner starts at the safe area's far end less its own height:
        // with y 0, height 1080 and a banner of 90 that is 990.
        const float y = now.bannerTop ? safe.y + safe.height - h : safe.y;
        Place(banner, safe.x, y, safe.width, h);
        bannerLabel->SetFontSize(std::max(10, static_cast<int>(h * 0.4f)));
    }

    const bool up = c.kind != engine::DemoAds::CardKind::None;
    card->SetActive(up);
    // The card's parts may be left stale here, since a new card changes cardKind and so gets past
    // the comparison above.
    if (!up) return;
    const bool video = c.kind == engine::DemoAds::CardKind::Rewarded;
    // On a 1920 by 1080 window with a full safe area u is 1, so the panel is min(1880, 900) = 900
    // wide and min(1040, 1000) = 1000 high, with its corner at 510, 40. A smaller safe area leaves
    // 20 units free on each side.
    const float pw = std::min(safe.width - 40 * u, 900 * u);
    const float ph = std::min(safe.height - 40 * u, 1000 * u);
    const float px = safe.x + (safe.width - pw) / 2;
    const float py = safe.y + (safe.height - ph) / 2;
    Place(panel, px, py, pw, ph);
    // Takes top as a distance down from the panel's upper edge and turns it into a lower-left y:
    // with u 1 and ph 1000, the title at 60 and 100 high lands at 1000 - 60 - 100 = 840. It moves
    // the text's parent, because the label stretches over it. size is given in units and scaled
    // here, while top and height arrive already in pixels.
    auto line = [&](engine::Text* text, float top, float height, float size) {
        Place(text->gameObject()->rectTransform().parent()->gameObject(), 40 * u,
              ph - top - height, pw - 80 * u, height);
        text->SetFontSize(std::max(8, static_cast<int>(size * u)));
    };
    line(cardTitle, 60 * u, 100 * u, 72);
    line(cardKind, 170 * u, 80 * u, 44);
    cardKind->SetText(Tr(video ? "demo_ad_video" : "demo_ad_interstitial"));
    countdown->gameObject()->rectTransform().parent()->gameObject()->SetActive(video);
    progressBar->SetActive(video);
    line(hint, 620 * u, 120 * u, 38);
    if (video) {
        line(countdown, 290 * u, 220 * u, 180);
        countdown->SetText(std::to_string(now.secondsLeft));
        Place(progressBar, 70 * u, ph - 560 * u, pw - 140 * u, 32 * u);
        // The fill is a child of the bar, so it starts at 0, 0. With u 1, pw 900 and progress 0.25
        // it is 760 * 0.25 = 190 wide.
        Place(progressFill, 0, 0, (pw - 140 * u) * now.progress, 32 * u);
        hint->SetText(Tr(c.rewarded ? "demo_ad_reward" : "demo_ad_watch"));
    } else {
        hint->SetText(Tr("demo_ad_interstitial_hint"));
    }
    closeButton->gameObject()->SetActive(now.canClose);
    Place(closeButton->gameObject(), (pw - 360 * u) / 2, 60 * u, 360 * u, 120 * u);
    closeLabel->SetFontSize(std::max(8, static_cast<int>(48 * u)));
}

}  // namespace org::velmora::framework::services::ads
