// Placeholder of a menu that would sell more lamps; it does nothing.
#pragma once

#include "engine/core/Component.h"

class PlusHelpsMenu : public engine::Component {
public:
    void SetCount(int count) { (void)count; }
    void ClickClose() {}
};
