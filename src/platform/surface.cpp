#include "platform/surface.h"

#include <SDL.h>

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

#ifndef __EMSCRIPTEN__
namespace {

Uint32 littleEndianAt(const Uint8* bytes) {
    return static_cast<Uint32>(bytes[0]) | static_cast<Uint32>(bytes[1]) << 8 |
           static_cast<Uint32>(bytes[2]) << 16 | static_cast<Uint32>(bytes[3]) << 24;
}

// Bitmaps the classic library refuses but sdl12-compat would try: run-length
// compressed pixels (decoded whatever the depth, so a broken font comes out
// as garbage) and sizes beyond the classic surface limits (an allocation of
// gigabytes). Both libraries refuse them here, in the classic one's words;
// null for any other file. Leaves the stream at its start.
const char* refusal(SDL_RWops* stream) {
    constexpr int HEADERS_THROUGH_COMPRESSION = 34;
    constexpr Uint32 INFO_HEADER_SIZE = 40; // older, smaller headers have none of these fields
    constexpr Uint32 PLAIN = 0;
    constexpr Uint32 BIT_FIELDS = 3;
    constexpr Sint32 WIDTH_LIMIT = 16384;
    constexpr Sint32 HEIGHT_LIMIT = 65536;
    Uint8 header[HEADERS_THROUGH_COMPRESSION];
    const bool complete = SDL_RWread(stream, header, sizeof header, 1) == 1;
    SDL_RWseek(stream, 0, RW_SEEK_SET);
    if (!complete || header[0] != 'B' || header[1] != 'M' ||
        littleEndianAt(header + 14) < INFO_HEADER_SIZE) {
        return nullptr; // the loader says what is wrong
    }
    const auto width = static_cast<Sint32>(littleEndianAt(header + 18));
    const auto height = static_cast<Sint32>(littleEndianAt(header + 22)); // negative: top-down
    if (width >= WIDTH_LIMIT || height >= HEIGHT_LIMIT || height <= -HEIGHT_LIMIT) {
        return "Width or height is too large";
    }
    const Uint32 compression = littleEndianAt(header + 30);
    if (compression != PLAIN && compression != BIT_FIELDS) {
        return "Compressed BMP files not supported";
    }
    return nullptr;
}

} // namespace
#endif

SurfacePtr loadBitmap(const char* file) {
#ifdef __EMSCRIPTEN__
    // The browser's streams are bare handles with nothing to read through;
    // the page's own bitmaps are decoded by the browser as they arrive.
    return SurfacePtr(SDL_LoadBMP(file));
#else
    // Handing the loader no stream would replace "Couldn't open" with a
    // complaint about its argument on sdl12-compat.
    SDL_RWops* stream = SDL_RWFromFile(file, "rb");
    if (stream == nullptr) {
        return nullptr;
    }
    if (const char* reason = refusal(stream)) {
        SDL_RWclose(stream);
        SDL_SetError("%s", reason);
        return nullptr;
    }
    return SurfacePtr(SDL_LoadBMP_RW(stream, 1));
#endif
}

SurfaceLock::SurfaceLock(SDL_Surface* surface)
    : surface_(SDL_LockSurface(surface) == 0 ? surface : nullptr) {}

SurfaceLock::~SurfaceLock() {
    if (surface_ != nullptr) {
        SDL_UnlockSurface(surface_);
    }
}
