// Opens checked web addresses in the desktop's browser through SDL_OpenURL.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

class SdlUrlOpener : public IUrlOpener {
protected:
    // Only called with http and https addresses; the base class refuses everything else.
    bool OpenWebAddress(const std::string& url) override;
};

}  // namespace engine
