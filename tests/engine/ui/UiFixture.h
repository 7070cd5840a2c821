// A world with one canvas covering a 1000 × 2000 screen at scale 1, and helpers to build boxes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas::SetScreenSize(1000, 2000);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // A child placed by its lower-left corner at (x, y) in its parent's lower-left space.
    static GameObject* Box(const std::string& name, GameObject* parent, Rect r,
                           bool withImage = true) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform& rt = o->rectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        if (withImage) o->AddComponent<Image>();
        return o;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60);
    }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
