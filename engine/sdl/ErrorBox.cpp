// The error dialog through SDL's message box, which needs no window of the game's own.
#include "engine/sdl/ErrorBox.h"

#include <SDL.h>

namespace engine {

bool ShowErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

}  // namespace engine
