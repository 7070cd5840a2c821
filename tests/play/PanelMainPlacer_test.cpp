// Main panel placement: centred between the top bar and the controls band, and a panel too tall
// for that space lined up under the top bar.
#include "play/PanelMainPlacer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace {

struct Case {
    const char* what;
    float parentHeight;
    float reserveBottom;
    float panelHeight;
    float centre;  // expected anchored y of the panel's centre
};

TEST(PanelMainPlacer, KeepsThePanelBelowTheTopBar) {
    ASSERT_EQ(kTopBarHeight, 150.f);
    const Case cases[] = {
        // Free space 440..1770: its middle is 1105.
        {"centred between the bar and the controls", 1920, 440, 600, 1105},
        // Free space 0..1770.
        {"centred under the bar without controls", 1920, 0, 600, 885},
        // Exactly as tall as the space: still centred, touching both.
        {"filling the space", 1920, 440, 1330, 1105},
        // Taller: its top 25 below the bar (1770 - 25 - 700).
        {"too tall for the space", 1920, 440, 1400, 1045},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::GameObject* parent = engine::GameObject::Create("Canvas");
        parent->rectTransform().SetSizeDelta({1080, c.parentHeight});
        engine::GameObject* panel = engine::GameObject::Create("PanelMain", parent);
        engine::RectTransform& rt = panel->rectTransform();
        rt.SetPointAnchor({0.5f, 0});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta({500, c.panelHeight});
        auto* placer = panel->AddComponent<PanelMainPlacer>();
        placer->reserveBottom = c.reserveBottom;
        placer->Place();
        EXPECT_FLOAT_EQ(rt.anchoredPosition().y, c.centre) << c.what;
        const float top = rt.anchoredPosition().y + c.panelHeight / 2;
        EXPECT_LE(top, c.parentHeight - kTopBarHeight) << c.what;
    }
}

}  // namespace
