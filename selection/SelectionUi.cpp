// Themed builders for the level screen's prefabs.
#include "selection/SelectionUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/services/LocalizedTextView.h"
#include "framework/services/SoundClick.h"
#include "selection/SelectionArt.h"
#include "selection/themes/ThemeElementView.h"

namespace SelectionUi {

namespace {
// The side of the close button, and the height of the header beside it.
constexpr float CLOSE_SIZE = 100;
}  // namespace

// `colour` names a field of the palette, not a colour value, so the same choice can be looked up
// again in another theme.
ThemeElementView* Themed(engine::GameObject* object, PaletteColor colour) {
    return ThemeElementView::AddTo(*object, colour);
}

engine::GameObject* Box(engine::GameObject* parent, std::string name, engine::Vector2 anchor,
                        engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    auto* go = engine::GameObject::Create(std::move(name), parent);
    auto& rt = go->rectTransform();
    rt.SetPointAnchor(anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    // Places the pivot relative to the anchor point, with y upward: an item hung from its parent's
    // top edge takes a negative y.
    rt.SetAnchoredPosition(position);
    return go;
}

engine::Text* Label(engine::GameObject* object, std::string_view text, int fontSize,
                    engine::TextAnchor alignment, PaletteColor colour, std::string_view key) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(std::string(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    // Keeps the text from taking touches meant for the button face beneath it.
    label->raycastTarget = false;
    // Comes after the text component is added, since theming colours the object's existing image
    // and text at once.
    Themed(object, colour);
    // Without a key the text stays as given, as for the close button's cross.
    if (!key.empty())
        object->AddComponent<org::velmora::framework::items::LocalizedTextView>()->_localKey = key;
    return label;
}

engine::Image* Picture(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite,
                       PaletteColor colour, bool raycast) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->raycastTarget = raycast;
    Themed(object, colour);
    return image;
}

engine::Button* CardButton(engine::GameObject* object) {
    // The size is read once, here. It equals the rect's size only with a point anchor, as Box
    // sets; a rect stretched with no margins reports 0 and would get the smallest picture, 4 x 4
    // pixels.
    auto* face = Picture(object, SelectionArt::RoundedCard(object->rectTransform().sizeDelta()),
                         &ThemePalette::board, true);
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = face;
    object->AddComponent<SoundClick>();
    return button;
}

engine::Text* Header(engine::GameObject* parent, std::string_view text, std::string_view key,
                     float top, float width) {
    // As tall as the close button, so with the same top the centred title lines up with the cross.
    auto* title = Box(parent, "Title", {0.5f, 1}, {0.5f, 1}, {0, -top}, {width, CLOSE_SIZE});
    auto* label = Label(title, text, 56, engine::TextAnchor::MiddleCenter, &ThemePalette::text, key);
    label->SetFontStyle(engine::FontStyle::Bold);
    return label;
}

engine::Button* CloseButton(engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 position) {
    auto* close = Box(parent, "CloseButton", anchor, {1, 1}, position, {CLOSE_SIZE, CLOSE_SIZE});
    auto* face =
        Picture(close, SelectionArt::RoundedCard({CLOSE_SIZE, CLOSE_SIZE}), &ThemePalette::pad, true);
    auto* button = close->AddComponent<engine::Button>();
    button->targetGraphic = face;
    close->AddComponent<SoundClick>();
    auto* cross = engine::GameObject::Create("Label", close);
    cross->rectTransform().Stretch();
    // No key is passed: the cross is the same in every language.
    Label(cross, "\u2715", 48, engine::TextAnchor::MiddleCenter, &ThemePalette::text);
    return button;
}

engine::ScrollRect* ScrollView(engine::GameObject* parent, std::string name, float top,
                               float pivotY) {
    auto* view = engine::GameObject::Create(std::move(name), parent);
    auto& rt = view->rectTransform();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, pivotY});
    rt.SetSizeDelta({0, -top});
    // Keeps the view's bottom on the parent's bottom for any pivot. With a parent 1000 high, `top`
    // 200 and `pivotY` 0.5, the view is 800 high and its pivot belongs at 400; the anchors put it
    // at 500, so the offset is -100.
    rt.SetAnchoredPosition({0, -top * pivotY});
    // Left out of the theme, because a palette colour would make this touch target visible.
    view->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollMovementType::Elastic;
    return scroll;
}

engine::RectTransform& TopContent(engine::ScrollRect* scroll) {
    auto* content = engine::GameObject::Create("Content", scroll->gameObject());
    auto& rt = content->rectTransform();
    // Both anchors lie on the view's top edge, so the width follows the view while the height is
    // exactly the size delta's y, 0 until the caller sets it.
    rt.SetAnchors({0, 1}, {1, 1});
    // With the pivot at the top left, a greater height extends the content downward and its top
    // stays in place.
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    scroll->content = &rt;
    return rt;
}

}  // namespace SelectionUi
