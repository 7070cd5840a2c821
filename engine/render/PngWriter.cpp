// PNG encoding through SDL2_image into memory, then the atomic-replace helper.
#include "engine/render/PngWriter.h"

#include <SDL_image.h>

#include <memory>
#include <string>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

// An SDL_RWops that appends whatever SDL2_image writes to a string.
size_t AppendWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
    // SDL counts writes in objects, not bytes: size 4 and num 3 append 12 bytes and return 3; a
    // smaller result would read as a failed write.
    out->append(static_cast<const char*>(ptr), size * num);
    return num;
}
Sint64 StringSize(SDL_RWops* ctx) {
    return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
}
Sint64 NoSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
    // SDL2_image only asks where it is; answer with the end of what has been written.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return StringSize(ctx);
    // The string only grows at its end, so a move to another position is refused with SDL's error
    // value.
    return -1;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int CloseRw(SDL_RWops* ctx) {
    // Frees the SDL_RWops alone; the string it points to belongs to WriteSurfacePng.
    SDL_FreeRW(ctx);
    return 0;
}

}  // namespace

void WriteSurfacePng(SDL_Surface* surface, const std::filesystem::path& path) {
    if (!surface) throw IoError("cannot write " + path.string() + ": no picture");
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw IoError("cannot write " + path.string() + ": out of memory");
    rw->size = StringSize;
    rw->seek = NoSeek;
    rw->read = NoRead;
    rw->write = AppendWrite;
    rw->close = CloseRw;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Borrowed pointer: `png` must outlive `rw`.
    rw->hidden.unknown.data1 = &png;
    // The 1 hands `rw` over to SDL2_image, which closes it through CloseRw, so it is not freed
    // here.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0)
        throw IoError("cannot encode " + path.string() + " as PNG: " + IMG_GetError());
    // Reached only after encoding succeeded, so a failed encoding leaves an existing file at
    // `path` untouched.
    WriteFileAtomic(path, png, FinalSymlink::Follow);
}

void WriteRendererPng(SDL_Renderer* renderer, int width, int height,
                      const std::filesystem::path& path) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) throw IoError("cannot write " + path.string() + ": " + SDL_GetError());
    // The null rect reads the whole target, so `width` and `height` must match it for the pixels
    // to fit the surface.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0)
        throw IoError("cannot read the picture for " + path.string() + ": " + SDL_GetError());
    WriteSurfacePng(surface.get(), path);
}

}  // namespace engine
