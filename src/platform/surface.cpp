#include "platform/surface.h"

#include <SDL.h>

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

SurfacePtr loadBitmap(const char* file) {
    return SurfacePtr(SDL_LoadBMP_RW(SDL_RWFromFile(file, "rb"), 1));
}

SurfaceLock::SurfaceLock(SDL_Surface* surface)
    : surface_(SDL_LockSurface(surface) == 0 ? surface : nullptr) {}

SurfaceLock::~SurfaceLock() {
    if (surface_ != nullptr) {
        SDL_UnlockSurface(surface_);
    }
}
