// A switch of the settings menu for one play comfort option, shown on or off.
#pragma once

#include "model/PlayOptions.h"
#include "selection/menus/SwitchItem.h"

class PlayOptionItem : public SwitchItem {
public:
    // Scene-set: which option.
    PlayOptions::Option _option = PlayOptions::Option::RunCounter;

protected:
    bool Value() const override;
    void SetValue(bool value) override;
};
