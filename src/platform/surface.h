#pragma once
// Ownership and locking of video surfaces, so that every early exit (a
// thrown display error above all) frees and unlocks what it holds.

#include <memory>

struct SDL_Surface;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A BMP file opened with "rb"; null when it is missing, unreadable,
// compressed or of an impossible size (the video library's error text then
// says why, in the same words on the classic library and on sdl12-compat).
[[nodiscard]] SurfacePtr loadBitmap(const char* file);

// Locks the surface for direct pixel access for the guard's lifetime.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* surface);
    ~SurfaceLock();
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    [[nodiscard]] bool locked() const { return surface_ != nullptr; }

private:
    SDL_Surface* surface_; // null when locking failed
};
