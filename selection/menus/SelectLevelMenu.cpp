// Puzzles menu: solved counts per pack, written on every show.
#include "selection/menus/SelectLevelMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/SoundClick.h"
#include "model/LevelsController.h"
#include "model/PackInfo.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionUi.h"
#include "selection/grid/LevelCellsView.h"

namespace org::velmora::gridmark::view::menus {

using framework::services::ServiceLocalization;
using framework::template_::game::controllers::MenusController;

// Fills a bottom sheet with one progress line per pack plus a total, and turns each line into a
// shortcut to its pack. Everything is matched by index: line i, button i and catalogue pack i
// belong together, so the three lists must keep the same order. The counts are written at Start
// and again on every show, never kept between. A pressed line scrolls the level grid first and
// then closes the sheet.
void SelectLevelMenu::Start() {
    if (_closeBtn) _closeBtn->onClick.Add(this, [this] { OnClickClose(); });
    // The index is captured by value, so each handler keeps its own pack number after the loop
    // ends. An empty slot is skipped but still counts, which keeps later buttons on their packs.
    for (std::size_t i = 0; i < _packButtons.size(); ++i)
        if (_packButtons[i]) _packButtons[i]->onClick.Add(this, [this, i] { OnClickPack(i); });
    RefreshLines();
}

void SelectLevelMenu::ShowStart() {
    RefreshLines();
}

void SelectLevelMenu::RefreshLines() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) return;
    auto& texts = ServiceLocalization::Instance();
    int done = 0;
    int all = 0;
    for (std::size_t i = 0; i < catalogue->packs.size(); ++i) {
        const PackInfo& pack = *catalogue->packs[i];
        const int packDone = pack.CountDoneLevels();
        const int packAll = static_cast<int>(pack.levels.size());
        // The totals grow before the line check below, so a pack without a line on the sheet still
        // counts. Packs at 12 / 30 and 5 / 20 give a total of 17 / 50.
        done += packDone;
        all += packAll;
        if (i >= _packLines.size() || !_packLines[i]) continue;
        std::string line = texts.GetStrById("pack_" + pack.name) + "   " +
                           std::to_string(packDone) + " / " + std::to_string(packAll);
        if (!pack.isOpen) line += "   " + texts.GetStrById("pack_locked");
        _packLines[i]->SetText(line);
    }
    if (_totalLine)
        _totalLine->SetText(texts.GetStrById("puzzles_solved") + "   " + std::to_string(done) +
                            " / " + std::to_string(all));
}

void SelectLevelMenu::OnClickPack(std::size_t index) {
    auto* catalogue = LevelsController::Instance();
    // The sheet is built for a given number of packs, which may differ from the catalogue's, so an
    // index past its end does nothing and leaves the menu open.
    if (!catalogue || index >= catalogue->packs.size()) return;
    if (auto* grid = engine::World::FindObjectOfType<game::LevelCellsView>())
        grid->ScrollToPack(catalogue->packs[index].get());
    OnClickClose();
}

void SelectLevelMenu::OnClickClose() {
    if (auto* menus = MenusController::Instance()) menus->Hide<SelectLevelMenu>();
}

SelectLevelMenu* SelectLevelMenu::Prefab(engine::GameObject& parent, int packs) {
    auto* root = engine::GameObject::Create("SelectLevelMenu", &parent);
    root->rectTransform().Stretch();
    framework::template_::game::menus::AddMenuAnimator(*root);
    // Each pack adds 70, the same step the lines use below: 5 packs make a sheet 610 high. A
    // change of the step must be made here, in the line offsets and in the total's offset.
    const float height = 260 + 70.0f * static_cast<float>(packs);
    auto* sheet = SelectionUi::Box(root, "Sheet", {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, height});
    sheet->rectTransform().SetAnchors({0, 0}, {1, 0});
    // With the anchors at both lower corners, a width delta of 0 means exactly the parent's width.
    // The width given to Box above no longer matters.
    sheet->rectTransform().SetSizeDelta({0, height});
    SelectionUi::Picture(sheet, nullptr, &ThemePalette::bar, true);
    constexpr float WIDTH = 840;
    SelectionUi::Header(sheet, "Puzzles", "puzzles_title", 15, WIDTH);
    auto* closeBtn = SelectionUi::CloseButton(sheet, {0.5f, 1}, {WIDTH / 2, -15});

    auto* menu = root->AddComponent<SelectLevelMenu>();
    for (int i = 0; i < packs; ++i) {
        auto* line = SelectionUi::Box(sheet, "Pack" + std::to_string(i), {0.5f, 1}, {0.5f, 1},
                                      {0, -130 - 70.0f * static_cast<float>(i)}, {WIDTH, 64});
        // The whole line is pressable (an invisible target over it): it leads to the pack's
        // first tile.
        auto* hit = engine::GameObject::Create("Press", line);
        hit->rectTransform().Stretch();
        auto* face = hit->AddComponent<engine::Image>();
        face->SetColor(engine::Color{0, 0, 0, 0});
        // The picture has zero alpha, so nothing is seen, but it must stay a raycast target for
        // the line to receive presses.
        face->raycastTarget = true;
        auto* button = hit->AddComponent<engine::Button>();
        button->targetGraphic = face;
        hit->AddComponent<SoundClick>();
        menu->_packButtons.push_back(button);
        // Button and line are pushed in the same pass, so both lists share one index. The text
        // stays empty until RefreshLines writes it.
        menu->_packLines.push_back(
            SelectionUi::Label(line, "", 38, engine::TextAnchor::MiddleLeft, &ThemePalette::text));
    }
    auto* total = SelectionUi::Box(sheet, "Total", {0.5f, 1}, {0.5f, 1},
                                   {0, -140 - 70.0f * static_cast<float>(packs)}, {WIDTH, 64});
    menu->_totalLine =
        SelectionUi::Label(total, "", 38, engine::TextAnchor::MiddleLeft, &ThemePalette::accent);
    menu->_totalLine->SetFontStyle(engine::FontStyle::Bold);
    menu->_closeBtn = closeBtn;
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
