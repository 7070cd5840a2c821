// Hands backend input to the interface's event system, flipping y at the border.
#pragma once

#include "engine/host/InputQueue.h"

namespace engine {

// Delivers one event (window pixels, y down from the top of a window `windowHeight` tall) to
// the current event system in world pixels (y up from the bottom).
void DeliverToInterface(const InputEvent& event, int windowHeight);

}  // namespace engine
