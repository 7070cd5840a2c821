// A showcase of engine parts for tests: texts with Cyrillic and rich text, a counting button
// with a click sound, a tiled image and a scroll view, on a 1080 x 1920 reference layout.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace showcase {

using namespace engine;

// Counts the button's clicks on its label and plays the click sound it owns.
class ClickCounter : public Component {
public:
    // Must be set before the first click, because Click() uses it without a null check.
    Text* label = nullptr;
    // May stay null: clicks are then counted without a sound.
    AudioSource* speaker = nullptr;
    // Starts at 0 to agree with the "Clicks: 0" that the scene builder puts on the label.
    int clicks = 0;

    void Click() {
        ++clicks;
        label->SetText("Clicks: " + std::to_string(clicks));
        // The clip exists only after Awake(), so an earlier click still counts but makes no sound.
        if (speaker && sound_) speaker->PlayOneShot(*sound_);
    }

protected:
    void Awake() override { sound_ = AudioClip::MakeClick(); }

private:
    std::unique_ptr<AudioClip> sound_;
};

// A child placed by its top-centre point at `y` canvas units below the parent's top edge.
inline GameObject* Place(const char* name, GameObject* parent, float y, Vector2 size) {
    auto* o = GameObject::Create(name, parent);
    auto& rt = o->rectTransform();
    // Anchor and pivot are both the top centre, so the position below measures straight from the
    // parent's top edge to the child's, and x = 0 centres the child.
    rt.SetPointAnchor({0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSize(size);
    // Y grows upwards here, hence the minus: y = 80 puts the child's top edge 80 units down.
    rt.SetAnchoredPosition({0, -y});
    return o;
}

inline Text* AddText(GameObject* o, const std::string& s, int size, Color c, TextAnchor a) {
    auto* t = o->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(a);
    return t;
}

// A little nonogram board of filled and crossed cells, drawn pixel by pixel.
inline std::shared_ptr<Sprite> CellsSprite() {
    auto tex = Texture::Create(8, 8);
    // Point filtering keeps the cell edges sharp when the small texture is enlarged.
    tex->SetFilterMode(FilterMode::Point);
    const Color paper = Color::FromRgba(0xf4efe2ff);
    const Color ink = Color::FromRgba(0x2b3a55ff);
    const Color grid = Color::FromRgba(0xb9b2a3ff);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Only the last column and row carry the grid colour, so repeated tiles are parted by
            // a single line, not a double one.
            bool edge = x == 7 || y == 7;
            // A checkerboard inside the 5 x 5 square from (1, 1) to (5, 5): (1, 1) and (2, 4) are
            // filled, (1, 2) is paper. The square never reaches the edge cells.
            bool filled = x >= 1 && x <= 5 && y >= 1 && y <= 5 && (x + y) % 2 == 0;
            tex->SetPixel(x, y, edge ? grid : filled ? ink : paper);
        }
    tex->Apply();
    return Sprite::Create(tex);
}

// Builds the whole tree under one canvas root. The showcase test finds objects by path, such as
// Canvas/Button/Label, and taps and samples fixed points, so a renamed or moved part needs a
// matching change there.
inline void BuildShowcaseScene(Scene& scene) {
    auto* canvasObject = scene.CreateRoot("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);

    auto* background = GameObject::Create("Background", canvasObject);
    background->rectTransform().Stretch();
    background->AddComponent<Image>()->SetColor(Color::FromRgba(0x1e2430ff));

    AddText(Place("Title", canvasObject, 80, {1000, 140}), "<b>Gridmark</b>", 110,
            Color::FromRgba(0xf4efe2ff), TextAnchor::MiddleCenter);
    // Covers y 240 to 420 and x 40 to 1040, the same area in which the showcase test counts yellow
    // pixels.
    AddText(Place("Greeting", canvasObject, 240, {1000, 180}),
            "Привет! Съешь ещё этих мягких булок. <color=#ffc940ff>Жёлтый цвет</color>, "
            "<b>жирный</b> and <color=#7fd7ffff>plain English</color>.",
            48, Color::White(), TextAnchor::UpperCenter);

    auto* tiles = Place("Tiles", canvasObject, 460, {960, 240});
    auto* tiled = tiles->AddComponent<Image>();
    tiled->SetSprite(CellsSprite());
    tiled->SetType(ImageType::Tiled);
    tiled->SetPixelsPerUnitMultiplier(0.125f);  // one 8-pixel tile covers 80 units

    // Covers x 260 to 820 and y 760 to 910, so its centre is (540, 835), the point the test's
    // script taps.
    auto* buttonObject = Place("Button", canvasObject, 760, {560, 150});
    auto* buttonImage = buttonObject->AddComponent<Image>();
    buttonImage->SetColor(Color::FromRgba(0x3d7be0ff));
    auto* button = buttonObject->AddComponent<Button>();
    button->targetGraphic = buttonImage;
    auto* label = GameObject::Create("Label", buttonObject);
    label->rectTransform().Stretch();
    auto* counter = buttonObject->AddComponent<ClickCounter>();
    counter->label = AddText(label, "Clicks: 0", 64, Color::White(), TextAnchor::MiddleCenter);
    counter->speaker = buttonObject->AddComponent<AudioSource>();
    // The lambda holds a bare pointer, so the counter must live as long as the listener can be
    // called. Both components sit on the button object.
    button->onClick.Add(counter, [counter] { counter->Click(); });

    auto* scrollObject = Place("Scroll", canvasObject, 980, {960, 820});
    scrollObject->AddComponent<Image>()->SetColor(Color::FromRgba(0x2a3242ff));
    scrollObject->AddComponent<RectMask2D>();
    auto* scroll = scrollObject->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->scrollSensitivity = 60;
    constexpr int kItems = 24;
    constexpr float kRow = 120;
    // The rows need 24 * 120 = 2880 units while the view shows 820, which leaves 2060 to scroll.
    auto* content = Place("Content", scrollObject, 0, {960, kItems * kRow});
    scroll->content = &content->rectTransform();
    for (int i = 0; i < kItems; ++i) {
        // Each row is 100 high in a slot of 120, with 10 free above and below: row 0 covers 10 to
        // 110 and row 1 covers 130 to 230.
        auto* item = Place("Item", content, i * kRow + 10, {920, kRow - 20});
        item->AddComponent<Image>()->SetColor(Color::FromRgba(i % 2 ? 0x39445cff : 0x445170ff));
        auto* itemLabel = GameObject::Create("Label", item);
        itemLabel->rectTransform().Stretch();
        // On a stretched rect the size delta is added to the parent's size, so the text is 920 -
        // 60 = 860 wide.
        itemLabel->rectTransform().SetSizeDelta({-60, 0});
        // Numbers shown start at 1, and items 1, 4, 7 and so on also get a Cyrillic word.
        AddText(itemLabel, "Item " + std::to_string(i + 1) + (i % 3 == 0 ? " · Пункт" : ""), 48,
                Color::FromRgba(0xe8e8e8ff), TextAnchor::MiddleLeft);
    }
}

}  // namespace showcase
