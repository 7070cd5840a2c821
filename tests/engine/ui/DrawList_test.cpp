// The draw list: order, visibility, alpha, clipping, sprites, tiles and text sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class DrawListTest : public engine::testing::UiFixture {
protected:
    // Builds a new list on each call, so a test can change the scene and compare the order again
    // without stepping the world.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& item : BuildDrawList()) out.push_back(item.object->name());
        return out;
    }
    // The result points into the list passed in, so that list must outlive it. A temporary list is
    // fine only when the pointer is used within the same expression. If names repeat, the first
    // item drawn is returned.
    const DrawItem* Find(const DrawList& list, const std::string& name) {
        for (auto& item : list)
            if (item.object->name() == name) return &item;
        return nullptr;
    }
};

// Canvases are sorted by their order first, whatever the order of creation. Inside a canvas a
// parent draws before its children, and a whole subtree before the next sibling.
TEST_F(DrawListTest, DrawOrderFollowsCanvasesSiblingsAndDepth) {
    GameObject* a = Box("A", canvasObject, {0, 0, 10, 10});
    Box("A1", a, {0, 0, 5, 5});
    Box("B", canvasObject, {0, 0, 10, 10});
    // An overlay canvas made first but sorted above.
    GameObject* overlayRoot = GameObject::Create("Overlay");
    overlayRoot->AddComponent<Canvas>()->SetSortingOrder(5);
    Box("O", overlayRoot, {0, 0, 10, 10});
    // A canvas made later with a lower order draws first.
    GameObject* under = GameObject::Create("Under");
    under->AddComponent<Canvas>()->SetSortingOrder(-1);
    Box("U", under, {0, 0, 10, 10});

    EXPECT_EQ(Names(), (std::vector<std::string>{"U", "A", "A1", "B", "O"}));
    // Moving A also moves A1, so the child still follows its parent directly and both now draw
    // over B.
    a->SetAsLastSibling();
    EXPECT_EQ(Names(), (std::vector<std::string>{"U", "B", "A", "A1", "O"}));
}

// Each object is hidden for a different reason: inactive, component disabled, zero width, a colour
// with no alpha, a group faded to 0 above it, or no canvas among its ancestors. One visible box is
// added so that an empty list cannot pass.
TEST_F(DrawListTest, HiddenThingsAreLeftOut) {
    GameObject* inactive = Box("Inactive", canvasObject, {0, 0, 10, 10});
    inactive->SetActive(false);
    Box("Disabled", canvasObject, {0, 0, 10, 10})->GetComponent<Image>()->SetEnabled(false);
    Box("Empty", canvasObject, {0, 0, 0, 10});
    Box("Transparent", canvasObject, {0, 0, 10, 10})->GetComponent<Image>()->SetColor({1, 1, 1, 0});
    GameObject* faded = Box("Faded", canvasObject, {0, 0, 10, 10}, false);
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);
    Box("UnderFaded", faded, {0, 0, 10, 10});
    GameObject* offCanvas = GameObject::Create("NoCanvas");
    Box("Loose", offCanvas, {0, 0, 10, 10});
    Box("Shown", canvasObject, {0, 0, 10, 10});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Shown"}));
}

// The two groups multiply to 0.5 × 0.5 = 0.25, so the image's own alpha of 0.8 ends at 0.2. The
// image colour and the renderer colour multiply per channel: red is 1 × 0.5 and green 0.5 × 1.
TEST_F(DrawListTest, GroupAlphaMultipliesDownAndTintsApply) {
    GameObject* outer = Box("Outer", canvasObject, {0, 0, 100, 100}, false);
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = Box("Inner", outer, {0, 0, 100, 100}, false);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* image = Box("Img", inner, {0, 0, 10, 10})->GetComponent<Image>();
    image->SetColor({1, 0.5f, 1, 0.8f});
    image->SetRendererColor({0.5f, 1, 1, 1});
    auto* text = GameObject::Create("Label", inner)->AddComponent<Text>();
    // A colour tag replaces the text's own colour instead of multiplying with it: "a" stays pure
    // red although the component is blue, where a product would be black. The group alpha applies
    // to both runs.
    text->SetText("<color=#ff0000ff>a</color>b");
    text->SetColor({0, 0, 1, 1});

    const DrawList list = BuildDrawList();
    const DrawItem* img = Find(list, "Img");
    ASSERT_NE(img, nullptr);
    EXPECT_NEAR(img->image.color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(img->image.color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(img->image.color.a, 0.8f * 0.25f, 1e-6f);
    const DrawItem* label = Find(list, "Label");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text.runs.size(), 2u);
    EXPECT_EQ(label->text.runs[0].color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(label->text.runs[1].color, (Color{0, 0, 1, 0.25f}));

    // A group that ignores its parents starts again from full alpha.
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    // The outer group's 0.5 no longer counts, so the alpha is 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(Find(BuildDrawList(), "Img")->image.color.a, 0.8f * 0.5f, 1e-6f);
}

// Box positions are relative to the parent. View covers 100 to 300 on both axes and InnerView
// starts at 100 + 150 = 250 and runs to 450, so their overlap is 250 to 300, the 50 by 50 clip
// expected for Child. Outside starts at x = 400, past the edge of View, and is dropped from the
// list altogether.
TEST_F(DrawListTest, MasksClipAndNestedMasksIntersect) {
    GameObject* view = Box("View", canvasObject, {100, 100, 200, 200});
    view->AddComponent<RectMask2D>();
    GameObject* inner = Box("InnerView", view, {150, 150, 200, 200});
    inner->AddComponent<RectMask2D>();
    Box("Child", inner, {0, 0, 20, 20});
    Box("Outside", view, {300, 0, 50, 50});  // entirely right of the view

    const DrawList list = BuildDrawList();
    // A mask clips its descendants but not its own graphic: View has no clip at all, and InnerView
    // carries only the rectangle of View.
    EXPECT_FALSE(Find(list, "View")->clipped);
    const DrawItem* innerItem = Find(list, "InnerView");
    ASSERT_TRUE(innerItem->clipped);
    EXPECT_EQ(innerItem->clip, (Rect{100, 100, 200, 200}));
    const DrawItem* child = Find(list, "Child");
    ASSERT_TRUE(child->clipped);
    EXPECT_EQ(child->clip, (Rect{250, 250, 50, 50}));
    EXPECT_EQ(child->image.rect, (Rect{250, 250, 20, 20}));
    EXPECT_EQ(Find(list, "Outside"), nullptr);

    // A Mask clips like a RectMask2D and may hide its own graphic.
    GameObject* masked = Box("Masked", canvasObject, {500, 500, 100, 100});
    // Hiding the mask's graphic must not turn off its clipping. InMask covers 550 to 650, so it
    // reaches past the mask's edge at 600 and still has to carry the mask's rectangle as its clip.
    masked->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Box("InMask", masked, {50, 50, 100, 100});
    const DrawList again = BuildDrawList();
    EXPECT_EQ(Find(again, "Masked"), nullptr);
    ASSERT_NE(Find(again, "InMask"), nullptr);
    EXPECT_EQ(Find(again, "InMask")->clip, (Rect{500, 500, 100, 100}));
}

TEST_F(DrawListTest, ImagesCarrySpritesTilesAndTextSizesInPixels) {
    // At half scale the list must hold pixels rather than canvas units: the font size of 40
    // becomes 20, and the tiled box is 640 × 0.5 × 2 = 640 pixels wide.
    canvasObject->AddComponent<CanvasScaler>()->SetConstantScaleFactor(0.5f);
    auto texture = Texture::Create(64, 32);
    auto sprite = Sprite::Create(texture);
    auto* tiled = Box("Tiled", canvasObject, {0, 0, 640, 320})->GetComponent<Image>();
    tiled->SetSprite(sprite);
    tiled->SetType(ImageType::Tiled);
    // Unequal scales on the two axes would expose a tile size computed from one axis for both.
    tiled->rectTransform().SetLocalScale({2, 1, 1});
    auto* text = GameObject::Create("Label", canvasObject)->AddComponent<Text>();
    text->SetText("hi");
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::LowerRight);

    const DrawList list = BuildDrawList();
    const DrawItem* t = Find(list, "Tiled");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->image.sprite, sprite);
    EXPECT_EQ(t->image.spriteRect, (Rect{0, 0, 64, 32}));
    EXPECT_EQ(t->image.type, ImageType::Tiled);
    // 64 × 32 texture pixels at 100 per unit is 64 × 32 units; × canvas 0.5 × local (2, 1).
    EXPECT_NEAR(t->image.tileSize.x, 64, 1e-4f);
    EXPECT_NEAR(t->image.tileSize.y, 16, 1e-4f);
    EXPECT_NEAR(t->image.rect.width, 640, 1e-3f);
    const DrawItem* l = Find(list, "Label");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->kind, DrawItem::Kind::Text);
    EXPECT_EQ(l->text.pixelSize, 20);
    EXPECT_EQ(l->text.alignment, TextAnchor::LowerRight);

    // A tiled image without its centre draws nothing.
    tiled->SetFillCenter(false);
    EXPECT_EQ(Find(BuildDrawList(), "Tiled"), nullptr);
}

// Compares the rects that the list builder works out on its way down the tree with the ones each
// RectTransform computes for itself. The mirrored and uneven scales, off-centre pivots and
// stretched anchors make a mistake in either calculation show up as a difference.
TEST_F(DrawListTest, WalkPlacesRectsAsTheRectTransformDoes) {
    GameObject* a = Box("A", canvasObject, {100, 50, 300, 200}, false);
    a->rectTransform().SetLocalScale({2, -1, 1});
    a->rectTransform().SetPivot({0.3f, 0.7f});
    GameObject* b = GameObject::Create("B", a);
    b->rectTransform().SetAnchors({0.2f, 0}, {0.9f, 1});
    b->rectTransform().SetSizeDelta({-10, 20});
    b->rectTransform().SetAnchoredPosition({5, -7});
    b->rectTransform().SetLocalScale({0.5f, 3, 1});
    Box("C", b, {3, 4, 30, 40});
    for (auto& item : BuildDrawList()) {
        SCOPED_TRACE(item.object->name());
        const Rect expected = item.object->rectTransform().worldRect();
        EXPECT_NEAR(item.image.rect.x, expected.x, 1e-3f);
        EXPECT_NEAR(item.image.rect.y, expected.y, 1e-3f);
        EXPECT_NEAR(item.image.rect.width, expected.width, 1e-3f);
        EXPECT_NEAR(item.image.rect.height, expected.height, 1e-3f);
    }
    // Only C has an image. Without this check an empty list would skip the loop and the test would
    // pass without comparing anything.
    EXPECT_EQ(BuildDrawList().size(), 1u);
}

// The world's visual version may rise only when something on screen changes. The button, scroll
// view and animator are there because they stay active every frame, and none of them may raise it
// once they have settled.
TEST_F(DrawListTest, StillScreenMarksNothingAndChangesAreMarked) {
    auto* image = Box("Img", canvasObject, {0, 0, 10, 10})->GetComponent<Image>();
    GameObject* buttonObject = Box("Button", canvasObject, {0, 0, 10, 10});
    buttonObject->AddComponent<Button>();
    GameObject* scroll = Box("Scroll", canvasObject, {0, 0, 100, 100});
    auto* sr = scroll->AddComponent<ScrollRect>();
    // The content reaches from -100 to 100 in a view 100 high, so the top edges meet and the
    // scroll view has nothing to move.
    sr->content = &Box("Content", scroll, {0, -100, 100, 200})->rectTransform();
    auto clip = std::make_shared<AnimationClip>("show", 0.1f);
    clip->Alpha("", {{0, 0}, {0.1f, 1}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("show", clip);
    buttonObject->AddComponent<Animator>()->SetController(controller);
    // These steps let the 0.1 s alpha animation run to its end. The version is read afterwards,
    // because the fade itself is a real change.
    Step(30);
    const auto still = world.visualVersion();
    Step(30);
    EXPECT_EQ(world.visualVersion(), still);
    const auto before = world.visualVersion();
    // Setting an equal colour must be recognised as no change, or code that sets the same value
    // every frame would keep marking the screen.
    image->SetColor(image->color());  // no change
    EXPECT_EQ(world.visualVersion(), before);
    image->SetColor({0, 0, 0, 1});
    // Only a rise is required, not a certain amount, so one change may raise the version more than
    // once.
    EXPECT_GT(world.visualVersion(), before);
}

}  // namespace
