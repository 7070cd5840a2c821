// The desktop's clipboard through SDL.
#pragma once

#include "engine/platform/Clipboard.h"

namespace engine {

class SdlClipboard : public IClipboard {
public:
    std::string GetText() override;
    bool SetText(const std::string& text) override;
};

}  // namespace engine
