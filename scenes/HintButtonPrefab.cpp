// The hint button's template.
#include "scenes/HintButtonPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/services/SoundClick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/menus/ButtonHelp.h"
#include "play/art/HintArt.h"
#include "play/art/PlayArt.h"
#include "selection/themes/ThemeElementView.h"
#include "selection/themes/ThemePalette.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using org::velmora::gridmark::view::game::ButtonHelp;

namespace {

// The badge keeps one colour in both themes: white on it reads on either background.
constexpr Color kBadge = Color::FromRgba(0xE4572EFF);

// With the pivot in the middle and no offset, the part's centre sits exactly on `anchor`, given as
// a fraction of the parent's size.
GameObject* Part(GameObject* parent, const char* name, Vector2 anchor, Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto& rt = go->rectTransform();
    rt.SetPointAnchor(anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta(size);
    return go;
}

engine::Image* Picture(GameObject* go, std::shared_ptr<engine::Sprite> sprite, Color color,
                       bool raycast) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->raycastTarget = raycast;
    return image;
}

// A picture whose colour follows the theme's palette.
engine::Image* Themed(GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                      Color ThemePalette::*colour, bool raycast) {
    // White is only the starting colour; the theme view is given a pointer to the palette member,
    // so one helper serves any palette entry.
    auto* image = Picture(go, std::move(sprite), Color::White(), raycast);
    ThemeElementView::AddTo(*go, colour);
    return image;
}

}  // namespace

// Builds the hierarchy from the root down, then hands the changing parts to the `ButtonHelp` on
// the root. The root's position is left for the caller to set.
ButtonHelp* MakeHintButton(GameObject& parent) {
    auto* root = GameObject::Create("ButtonHelp", &parent);
    root->rectTransform().SetSizeDelta({HINT_BUTTON_SIZE, HINT_BUTTON_SIZE});
    // The face is the one graphic here that takes raycasts, and it is also the button's target
    // graphic. The lamp, badge, count and video icon all turn them off, so a press over them
    // reaches the face.
    auto* face = Themed(root, PlayArt::Disc(), &ThemePalette::pad, true);
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // The click every other button makes, and a group that fades the whole button when it
    // cannot be pressed.
    root->AddComponent<SoundClick>();
    root->AddComponent<engine::CanvasGroup>();

    auto* lamp = Part(root, "Lamp", {0.5f, 0.5f}, {78, 78});
    Themed(lamp, HintArt::Lamp(), &ThemePalette::padIcon, false);

    // The badge overhangs the corner: its centre is at 0.80 * 130 = 104, and half of 64 on each
    // side spans 72 to 136, which is 6 units past the button's edge.
    auto* badge = Part(root, "Badge", {0.80f, 0.80f}, {64, 64});
    Picture(badge, HintArt::Badge(), kBadge, false);
    // As a child of the badge and of the same size, the count stays centred on it wherever the
    // badge is moved.
    auto* count = Part(badge, "Count", {0.5f, 0.5f}, {64, 64});
    auto* text = count->AddComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetFontSize(34);
    // A count wider than the badge runs past its sides instead of wrapping to a second line.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetColor(Color::White());
    text->raycastTarget = false;
    // The icon shares the badge's centre with the count, and both are left active here;
    // `ButtonHelp` receives both.
    auto* video = Part(badge, "VideoReward", {0.5f, 0.5f}, {44, 44});
    auto* videoImage = Picture(video, HintArt::Video(), Color::White(), false);

    // Added last because its fields point at parts built above.
    auto* help = root->AddComponent<ButtonHelp>();
    help->imageVideoReward = videoImage;
    help->textCountHelps = text;
    help->rtBkgBadge = &badge->rectTransform();
    return help;
}

}  // namespace scenes
