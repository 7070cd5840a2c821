// One tile of the themes menu: the theme's preview, a selection mark, and a press that picks it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
class Image;
}
class ThemesController;
struct ThemeInfo;

class CellTheme : public engine::Component {
public:
    // Scene-set: the preview picture and the selection mark of the tile.
    engine::Image* _previewImage = nullptr;
    engine::GameObject* _selectedGO = nullptr;

    // Shows `value` on the tile (a record of the controller's list) and marks it if current.
    void SetInfo(const ThemeInfo* value);
    // The tile's button: makes its theme current, vibrates lightly, reports "change_theme".
    void Click();
    // The mark is visible exactly when the current theme has this tile's type.
    void OnChangeTheme();

    const ThemeInfo* info() const { return _info; }

    // The standard tile, 400 x 250, anchored at the content's top-left by its bottom centre.
    static CellTheme* Prefab(engine::GameObject& parent);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    const ThemeInfo* _info = nullptr;
    ThemesController* _subscribed = nullptr;
};
