// Marks against the picture, shown as red pulses over the board.
#include "play/comfort/MistakeCheck.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/ServiceNotice.h"
#include "model/LevelInfo.h"
#include "model/LevelsController.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"
#include "play/menus/ButtonHelp.h"

using org::velmora::framework::services::ServiceNotice;

// Compares the player's marks with the solution on demand and lays a red square over each cell
// that disagrees. Check does the whole comparison in one go and builds the squares under a layer
// object on the board. Update then fades them until the time in _left runs out, and Clear takes
// them away. A non-null _layer is what tells Update that a pulse is running.
MistakeCheck* MistakeCheck::Instance = nullptr;

namespace {
// The alpha here is the peak of the pulse; Update scales it down from there.
constexpr engine::Color kMistake{0.92f, 0.16f, 0.16f, 0.55f};
}

void MistakeCheck::Awake() {
    Instance = this;
}

void MistakeCheck::Start() {
    Follow();
}

// Subscribes once. Check calls it again because the controller may not have been there yet at
// Start.
void MistakeCheck::Follow() {
    auto* controller = GameplayController::Instance;
    if (_followed || !controller) return;
    _followed = controller;
    // The pulses sit on cells of one layout; a new layout or the win takes them away.
    controller->OnRelayout.Add(this, [this](bool&) { Clear(); });
    controller->OnGameEnding.Add(this, [this] { Clear(); });
}

void MistakeCheck::OnDestroy() {
    // The remembered pointer is compared with the current instance before it is used, so a
    // controller that has been replaced is not touched.
    if (_followed && _followed == GameplayController::Instance) _followed->Unsubscribe(this);
    _followed = nullptr;
    if (Instance == this) Instance = nullptr;
}

std::vector<int> MistakeCheck::Check() {
    Follow();
    Clear();
    auto* controller = GameplayController::Instance;
    auto* catalogue = LevelsController::Instance();
    const LevelInfo* info = controller ? controller->info : nullptr;
    std::vector<int> wrong;
    if (!controller || !catalogue || !info || controller->IsEndCurrentLevel()) return wrong;
    if (catalogue->CountLamps() < 1) {
        ServiceNotice::Instance().Show("check_no_lamps");
        return wrong;
    }
    // Paid before the comparison, so a check that finds no mistakes costs a lamp too.
    catalogue->IncCountHelps(-1);
    if (auto* lamp = engine::FindObjectOfType<org::velmora::gridmark::view::game::ButtonHelp>())
        lamp->Refresh();
    for (int i = 0; i < info->h; ++i)
        for (int j = 0; j < info->w; ++j) {
            const int mark = info->GetProgressValue(i, j);
            const bool picture = info->GetResultValue(i, j) != 0;
            // Any other mark value falls through both tests. With a width of 10, row 2 and column
            // 3 give index 23, which the loop below splits again with / and %.
            if ((mark == 1 && !picture) || (mark == 2 && picture)) wrong.push_back(i * info->w + j);
        }
    if (wrong.empty())
        ServiceNotice::Instance().Show("check_none");
    else
        ServiceNotice::Instance().Show("check_found", {std::to_string(wrong.size())});
    auto* board = controller->centerPanel;
    if (!board || wrong.empty()) return wrong;
    const float r = static_cast<float>(board->RectSize());
    _layer = engine::GameObject::Create("Mistakes", board->gameObject());
    auto place = [](engine::RectTransform& rt, engine::Vector2 at, engine::Vector2 size) {
        rt.SetPointAnchor({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition(at);
        rt.SetSizeDelta(size);
    };
    place(_layer->rectTransform(), {0, 0}, board->GetSize());
    _layer->SetAsLastSibling();
    for (int index : wrong) {
        const int i = index / info->w, j = index % info->w;
        auto* o = engine::GameObject::Create("Cell", _layer);
        // Rows count from the top but the anchor is the bottom left corner, hence the flip: with
        // 10 rows and 40-unit cells, row 2 sits at y = 280.
        place(o->rectTransform(),
              {static_cast<float>(j) * r, static_cast<float>(info->h - 1 - i) * r}, {r, r});
        auto* image = o->AddComponent<engine::Image>();
        image->SetColor(kMistake);
        image->raycastTarget = false;
        _pulses.push_back(image);
    }
    _left = PULSE_SECONDS;
    return wrong;
}

void MistakeCheck::Update() {
    if (!_layer) return;
    _left -= engine::Time::unscaledDeltaTime();
    if (_left <= 0) return Clear();
    // Two beats a second, fading in and out.
    const float beat = 0.5f + 0.5f * std::cos((PULSE_SECONDS - _left) * 4.0f * 3.14159265f);
    engine::Color c = kMistake;
    c.a = kMistake.a * (0.25f + 0.75f * beat);
    for (engine::Image* image : _pulses) image->SetColor(c);
}

// The images in _pulses belong to the layer, so both are dropped together and Update cannot
// recolour images that went with it.
void MistakeCheck::Clear() {
    if (_layer) engine::Destroy(_layer);
    _layer = nullptr;
    _pulses.clear();
    _left = 0;
}
