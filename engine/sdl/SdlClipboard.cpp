// SDL's clipboard calls; SDL hands back text it allocated, freed here.
#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

namespace engine {

std::string SdlClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string out(text);
    SDL_free(text);
    return out;
}

bool SdlClipboard::SetText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace engine
