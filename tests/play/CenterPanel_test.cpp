// Board grid layout on a bare panel: the thick grid's scale and the draw order of the grid images.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/CenterPanel.h"

using org::velmora::gridmark::view::game::CenterPanel;

namespace {

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    engine::RectTransform& rt = o->rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    return o;
}

TEST(BoardGrid, ThickGridTakesFiveTimesTheThinScaleAndGridImagesEndTheDrawOrder) {
    engine::Canvas::SetScreenSize(1080, 1920);
    engine::World world;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* board = Box("Board", canvas, {0, 0});
    engine::GameObject* min = Box("GridMin", board, {10, 10});
    engine::GameObject* max = Box("GridMax", board, {10, 10});
    engine::GameObject* right = Box("GridMaxRight", board, {1, 1});
    engine::GameObject* top = Box("GridMaxTop", board, {1, 1});
    auto* panel = board->AddComponent<CenterPanel>();
    // Scene order top, right, max, min is reversed by the moves.
    top->SetAsLastSibling();
    right->SetAsLastSibling();
    max->SetAsLastSibling();
    min->SetAsLastSibling();
    board->AddComponent<engine::Image>();
    panel->gridMin = min->AddComponent<engine::Image>();
    panel->gridMax = max->AddComponent<engine::Image>();
    panel->gridMaxRight = right->AddComponent<engine::Image>();
    panel->gridMaxTop = top->AddComponent<engine::Image>();
    // Created after the grid, as the cell views are: the grid must still be drawn over them.
    Box("Cells", board, {0, 0});

    panel->DrawGrid({600, 600}, 120);

    const engine::Vector3 minScale = min->rectTransform().localScale();
    EXPECT_FLOAT_EQ(minScale.x, 12);
    EXPECT_FLOAT_EQ(minScale.y, 12);
    for (engine::GameObject* o : {max, right, top}) {
        const engine::Vector3 s = o->rectTransform().localScale();
        EXPECT_FLOAT_EQ(s.x, minScale.x * 5) << o->name();
        EXPECT_FLOAT_EQ(s.y, minScale.y * 5) << o->name();
        EXPECT_FLOAT_EQ(s.z, minScale.z * 5) << o->name();
    }
    const int n = board->childCount();
    EXPECT_EQ(min->GetSiblingIndex(), n - 4);
    EXPECT_EQ(max->GetSiblingIndex(), n - 3);
    EXPECT_EQ(right->GetSiblingIndex(), n - 2);
    EXPECT_EQ(top->GetSiblingIndex(), n - 1);
}

}  // namespace
