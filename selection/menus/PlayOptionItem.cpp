// Play comfort switch on the settings menu: the option's value in the preferences.
#include "selection/menus/PlayOptionItem.h"

bool PlayOptionItem::Value() const {
    return PlayOptions::Get(_option);
}

void PlayOptionItem::SetValue(bool value) {
    PlayOptions::Set(_option, value);
}
