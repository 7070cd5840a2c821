// Canvas roots follow the screen size and the scale factor.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Keeps every living root canvas's rect matched to the screen. Refresh sizes the rect in canvas
// units, scales it back up to pixels and centres it. One screen size is shared by all canvases,
// and a list of the living ones lets SetScreenSize refresh them at once. Awake also registers
// Refresh with the layout phase, which picks up parent or scale changes made since.
Vector2 g_screen{1080, 1920};
std::vector<Canvas*>& AllCanvases() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::Canvas() {
    AllCanvases().push_back(this);
}

Canvas::~Canvas() {
    auto& all = AllCanvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // The layout system captures this, so it must not outlive the canvas; OnDestroy clears the
    // flag when it has already removed it.
    if (systemAdded_)
        if (auto* w = World::TryCurrent()) w->RemoveSystems(this);
}

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    World::MarkVisualChange();
}

float Canvas::scaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->scaleFactor();
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    if (factor <= 0) return;
    scaleFactor_ = factor;
    Refresh();
}

bool Canvas::isRootCanvas() const {
    for (auto* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Refresh() {
    if (!gameObject() || !isRootCanvas()) return;
    float s = scaleFactor();
    // Written as a negated test so that NaN also falls back to 1.
    if (!(s > 0)) s = 1;
    RectTransform& rt = rectTransform();
    if (rt.anchorMin() != Vector2{0.5f, 0.5f} || rt.anchorMax() != Vector2{0.5f, 0.5f})
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt.pivot() != Vector2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
    // A 1080×1920 screen at factor 2 gives a rect of 540×960 units, drawn at scale 2.
    rt.SetSizeDelta(g_screen / s);
    // A canvas placed under a plain object still covers the screen: undo the parent's scale.
    Vector2 parentScale{1, 1};
    if (auto* p = rt.parent()) parentScale = p->lossyScale();
    // With factor 3 under a parent scaled by 2 the local scale is 1.5; a zero parent scale cannot
    // be divided out, so the factor is used as it is.
    rt.SetLocalScale({parentScale.x != 0 ? s / parentScale.x : s,
                      parentScale.y != 0 ? s / parentScale.y : s, 1});
    const Vector2 centre = g_screen / 2;
    if ((rt.position() - centre).Length() > 1e-4f) rt.SetPosition(centre);
}

void Canvas::SetScreenSize(int width, int height) {
    // At least one pixel each way, so that a window reported as 0×0 still gives a usable rect.
    const Vector2 size{static_cast<float>(std::max(1, width)),
                       static_cast<float>(std::max(1, height))};
    if (size == g_screen) return;
    g_screen = size;
    for (Canvas* c : AllCanvases()) c->Refresh();
    World::MarkVisualChange();
}

Vector2 Canvas::screenSize() {
    return g_screen;
}

void Canvas::Awake() {
    if (!systemAdded_) {
        World::Current().AddSystem(FramePhase::Layout, this, [this] { Refresh(); });
        systemAdded_ = true;
    }
    Refresh();
}

void Canvas::OnEnable() {
    Refresh();
    World::MarkVisualChange();
}

void Canvas::OnDestroy() {
    if (systemAdded_) World::Current().RemoveSystems(this);
    systemAdded_ = false;
}

}  // namespace engine
