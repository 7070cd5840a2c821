// SDL_OpenURL behind the platform's web-address opener.
#include "engine/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace engine {

bool SdlUrlOpener::OpenWebAddress(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogError("OpenURL: " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
