// Filters menu: toggles brought in line with the catalogue on each show, changes applied.
#include "selection/menus/FiltersMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/menus/MenusController.h"
#include "framework/services/SoundClick.h"
#include "framework/services/TrackersController.h"
#include "model/LevelsController.h"
#include "selection/grid/LevelCellsView.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionUi.h"
#include "selection/menus/ToggleGroupView.h"

namespace org::velmora::gridmark::view::menus {

using framework::items::ToggleGroupView;
using framework::template_::game::controllers::MenusController;

// Until the grid is looked up here, or when the scene has none, RefreshCells does nothing; a
// changed filter still reaches the catalogue.
void FiltersMenu::Start() {
    if (_closeBtn) _closeBtn->onClick.Add(this, [this] { OnClickClose(); });
    if (_sizeFilter)
        _sizeFilter->OnChangeToggle.Add(this, [this](int i) { OnChangeToggleSize(i); });
    if (_stateFilter)
        _stateFilter->OnChangeToggle.Add(this, [this](int i) { OnChangeToggleState(i); });
    _levelCellsView = engine::World::FindObjectOfType<game::LevelCellsView>();
}

void FiltersMenu::OnEnable() {
    RefreshStates();
}

// Turns the catalogue's filters back into toggle positions: a size filter of MEDIUM is found at
// index 2 of _sizes, so the third toggle is set. A value that is not in the list leaves its row as
// it was.
void FiltersMenu::RefreshStates() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) return;
    auto size = std::find(_sizes.begin(), _sizes.end(), catalogue->FilterSize());
    if (size != _sizes.end() && _sizeFilter)
        _sizeFilter->SetToggle(static_cast<int>(size - _sizes.begin()), true);
    auto state = std::find(_states.begin(), _states.end(), catalogue->FilterState());
    if (state != _states.end() && _stateFilter)
        _stateFilter->SetToggle(static_cast<int>(state - _states.begin()), true);
}

// The index is a position in _sizes, and one outside the list is ignored. The catalogue must be
// changed before RefreshCells, which takes no arguments and reads both filters back from there;
// the other order would lay the grid out by the old size.
void FiltersMenu::OnChangeToggleSize(int index) {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue || index < 0 || index >= static_cast<int>(_sizes.size())) return;
    catalogue->ChangeFilterSize(_sizes[index]);
    RefreshCells();
    TrackersController::ChangeFilterSize(ToString(_sizes[index]));
}

// Works as the size handler does, with _states. The size filter is left as it is, so the two rows
// narrow the grid together.
void FiltersMenu::OnChangeToggleState(int index) {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue || index < 0 || index >= static_cast<int>(_states.size())) return;
    catalogue->ChangeFilterState(_states[index]);
    RefreshCells();
    TrackersController::ChangeFilterState(ToString(_states[index]));
}

// Both filters are passed whichever row changed. The scroll is reset because an offset into the
// former list means nothing in the new one.
void FiltersMenu::RefreshCells() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue || !_levelCellsView) return;
    _levelCellsView->RefreshCellsFilters(catalogue->FilterSize(), catalogue->FilterState(), true);
}

void FiltersMenu::OnClickClose() {
    if (auto* menus = MenusController::Instance()) menus->Hide<FiltersMenu>();
}

namespace {

// The rows' width: four toggles fit beside the bar on a phone held upright.
constexpr float ROW_WIDTH = 840;

// One row: its heading and four toggles sharing the width, exclusive through one group.
ToggleGroupView* ToggleRow(engine::GameObject* sheet, const char* name, float top,
                           const char* headingKey, const char* heading,
                           const std::vector<std::pair<const char*, const char*>>& labels) {
    // Heading and row hang from their top edges: the heading takes 60 from `top` down, and the row
    // starts 70 down, which leaves 10 between them. The row ends at `top` - 190.
    auto* headingGo = SelectionUi::Box(sheet, std::string(name) + "Heading", {0.5f, 1}, {0.5f, 1},
                                       {0, top}, {ROW_WIDTH, 60});
    SelectionUi::Label(headingGo, heading, 36, engine::TextAnchor::MiddleLeft,
                       &ThemePalette::textSoft, headingKey);
    auto* row =
        SelectionUi::Box(sheet, name, {0.5f, 1}, {0.5f, 1}, {0, top - 70}, {ROW_WIDTH, 120});
    auto* group = row->AddComponent<engine::ToggleGroup>();
    auto* view = row->AddComponent<ToggleGroupView>();
    // Four labels give 840 / 4 = 210 for each toggle, and the face takes 194 of it, leaving 16
    // between neighbours.
    const float width = ROW_WIDTH / static_cast<float>(labels.size());
    const engine::Vector2 size{width - 16, 110};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Placed by its centre from the row's left edge: 105, 315, 525 and 735 for four toggles.
        // In a label pair the second text names the object and is the wording shown by default,
        // the first is its localization key.
        auto* go = SelectionUi::Box(row, labels[i].second, {0, 0.5f}, {0.5f, 0.5f},
                                    {width * (static_cast<float>(i) + 0.5f), 0}, size);
        auto* face =
            SelectionUi::Picture(go, SelectionArt::RoundedCard(size), &ThemePalette::well, true);
        go->AddComponent<SoundClick>();
        auto* mark = engine::GameObject::Create("Checkmark", go);
        mark->rectTransform().Stretch();
        auto* markImage =
            SelectionUi::Picture(mark, SelectionArt::RoundedCard(size), &ThemePalette::accent);
        // Created after the checkmark, which fills the whole face, so that the text lies over the
        // accent colour and not under it.
        auto* label = engine::GameObject::Create("Label", go);
        label->rectTransform().Stretch();
        SelectionUi::Label(label, labels[i].second, 32, engine::TextAnchor::MiddleCenter,
                           &ThemePalette::text, labels[i].first);
        auto* toggle = go->AddComponent<engine::Toggle>();
        toggle->targetGraphic = face;
        toggle->graphic = markImage;
        // Only the first toggle starts on, so the group receives its toggles with a single choice
        // made, and no listener hears of it. RefreshStates later moves the choice to the
        // catalogue's filter.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        // The order of the pushes is the order of the labels, and the menu relies on it when it
        // takes an index for a position in _sizes or _states.
        view->_toggles.push_back(toggle);
    }
    return view;
}

}  // namespace

// Builds the sheet and both rows. The listeners are added in Start, so the pointers and the two
// value lists have to be set by then.
FiltersMenu* FiltersMenu::Prefab(engine::GameObject& parent) {
    auto* root = engine::GameObject::Create("FiltersMenu", &parent);
    root->rectTransform().Stretch();
    framework::template_::game::menus::AddMenuAnimator(*root);
    auto* sheet = SelectionUi::Box(root, "Sheet", {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 560});
    auto& sheetRt = sheet->rectTransform();
    // Anchored to both lower corners, the sheet takes its parent's width. The width part of the
    // size delta must then be 0, since it is added to that span and the 1080 given above would
    // make the sheet too wide; 560 stays as the height.
    sheetRt.SetAnchors({0, 0}, {1, 0});
    sheetRt.SetSizeDelta({0, 560});
    SelectionUi::Picture(sheet, nullptr, &ThemePalette::bar, true);

    SelectionUi::Header(sheet, "Filters", "filters_title", 15, ROW_WIDTH);
    auto* closeBtn = SelectionUi::CloseButton(sheet, {0.5f, 1}, {ROW_WIDTH / 2, -15});

    auto* menu = root->AddComponent<FiltersMenu>();
    menu->_sizeFilter = ToggleRow(sheet, "SizeFilter", -120, "filter_size", "Size",
                                  {{"filter_all", "All"},
                                   {"filter_small", "Small"},
                                   {"filter_medium", "Medium"},
                                   {"filter_big", "Big"}});
    // The size row, begun at -120, ends at -310, so this heading starts 20 below it. This row ends
    // at -520, inside the sheet's 560.
    menu->_stateFilter = ToggleRow(sheet, "StateFilter", -330, "filter_state", "Progress",
                                   {{"filter_all", "All"},
                                    {"filter_done", "Solved"},
                                    {"filter_not_done", "New"},
                                    {"filter_begin", "Started"}});
    // Each list must match its row's labels in order and length, as the position is the only link
    // between them: "Started" is the fourth label of the state row, and index 3 of _states is
    // BEGIN. A new filter needs an entry in both places.
    menu->_sizes = {CrossSize::ALL, CrossSize::SMALL, CrossSize::MEDIUM, CrossSize::BIG};
    menu->_states = {CrossState::ALL, CrossState::DONE, CrossState::NOT_DONE, CrossState::BEGIN};
    menu->_closeBtn = closeBtn;
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
