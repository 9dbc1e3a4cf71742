// Preloaded into a windowed SDL 1.2 program (LD_PRELOAD) by tools/feel/measure:
// times what the player feels, in the program's own process, and writes a line
// for each to the file FEEL_LOG names:
//   first MS   exec to the first present that shows anything (FEEL_START_US,
//              the wall clock in microseconds just before exec, is the start)
//   key MS     a key press, stamped by the X server, to the next present
//   flip       every present
// The X server's stamp counts from the moment the key reached it, so a program
// that leaves a key unread while it sleeps pays for the sleep.

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallUs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

FILE* logFile() {
    static FILE* file = [] {
        const char* path = std::getenv("FEEL_LOG");
        return path != nullptr ? std::fopen(path, "a") : nullptr;
    }();
    return file;
}

void note(const char* what, double value) {
    if (FILE* file = logFile()) {
        std::fprintf(file, "%s %.3f\n", what, value);
        std::fflush(file);
    }
}

bool keyWaiting = false;
double keyMs = 0;
bool contentShown = false;
// SDL_Flip may reach SDL_UpdateRects through the library's own entry points.
int presentDepth = 0;

bool showsAnything(SDL_Surface* screen) {
    if (screen == nullptr || SDL_LockSurface(screen) != 0) {
        return false;
    }
    bool any = false;
    const auto* row = static_cast<const std::uint8_t*>(screen->pixels);
    const int bytes = screen->w * screen->format->BytesPerPixel;
    for (int y = 0; y < screen->h && !any; ++y, row += screen->pitch) {
        for (int x = 0; x < bytes; ++x) {
            if (row[x] != 0) {
                any = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(screen);
    return any;
}

void presented(SDL_Surface* screen) {
    const double now = monotonicMs();
    note("flip", 0);
    if (keyWaiting) {
        keyWaiting = false;
        note("key", now - keyMs);
    }
    if (!contentShown && showsAnything(screen)) {
        contentShown = true;
        if (const char* start = std::getenv("FEEL_START_US")) {
            note("first", (wallUs() - std::strtod(start, nullptr)) / 1e3);
        }
    }
}

template <class Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int XNextEvent(Display* display, XEvent* event) {
    static const auto real = next<int (*)(Display*, XEvent*)>("XNextEvent");
    const int result = real(display, event);
    if (event->type == KeyPress && !keyWaiting) {
        keyWaiting = true;
        keyMs = monotonicMs();
        // The server's stamp is its monotonic clock in milliseconds; taken
        // when it is plausible, else the moment the key was read.
        const auto nowStamp = static_cast<std::uint32_t>(static_cast<std::uint64_t>(keyMs));
        const std::uint32_t age = nowStamp - static_cast<std::uint32_t>(event->xkey.time);
        if (age < 2000) {
            keyMs = static_cast<double>(static_cast<std::uint64_t>(keyMs)) - age;
        }
    }
    return result;
}

int SDL_Flip(SDL_Surface* screen) {
    static const auto real = next<int (*)(SDL_Surface*)>("SDL_Flip");
    ++presentDepth;
    const int result = real(screen);
    if (--presentDepth == 0) {
        presented(screen);
    }
    return result;
}

void SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rectangles) {
    static const auto real = next<void (*)(SDL_Surface*, int, SDL_Rect*)>("SDL_UpdateRects");
    ++presentDepth;
    real(screen, count, rectangles);
    if (--presentDepth == 0) {
        presented(screen);
    }
}

void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static const auto real =
        next<void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32)>("SDL_UpdateRect");
    ++presentDepth;
    real(screen, x, y, w, h);
    if (--presentDepth == 0) {
        presented(screen);
    }
}
}
