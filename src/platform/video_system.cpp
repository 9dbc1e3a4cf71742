#include "platform/video_system.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/display_error.h"
#include "platform/display_state.h"

namespace {

// No timer: the game reads the clock and sleeps, which needs none, and the
// classic library's timer thread would wake a thousand times a second.
constexpr Uint32 VIDEO_SUBSYSTEMS = SDL_INIT_VIDEO;

// Drivers that show the player no window of their own.
constexpr std::array<std::string_view, 4> WINDOWLESS_DRIVERS{"aalib", "caca", "offscreen", "dummy"};

bool driverChosen() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && *chosen != '\0';
}

bool showsAWindow() {
    std::array<char, 64> name{};
    if (SDL_VideoDriverName(name.data(), static_cast<int>(name.size())) == nullptr) {
        return false;
    }
    for (const std::string_view windowless : WINDOWLESS_DRIVERS) {
        if (windowless == name.data()) {
            return false;
        }
    }
    return true;
}

std::string missingDisplayDetail() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 != nullptr && *x11 != '\0';
    const bool hasWayland = wayland != nullptr && *wayland != '\0';
    if (!hasX11 && !hasWayland) {
        return "DISPLAY is not set";
    }
    std::string detail = "no window could be opened on ";
    if (hasX11) {
        detail += "DISPLAY '" + std::string(x11) + "'";
    }
    if (hasX11 && hasWayland) {
        detail += " or ";
    }
    if (hasWayland) {
        detail += "WAYLAND_DISPLAY '" + std::string(wayland) + "'";
    }
    return detail;
}

// A text-art driver takes over the terminal as soon as it starts, before it
// can be refused; while the library picks its driver, standard output goes
// nowhere.
class QuietStandardOutput {
public:
    QuietStandardOutput() {
#ifndef _WIN32
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && nowhere >= 0) {
            dup2(nowhere, STDOUT_FILENO);
        }
        if (nowhere >= 0) {
            close(nowhere);
        }
#endif
    }
    ~QuietStandardOutput() {
#ifndef _WIN32
        std::fflush(stdout);
        if (saved_ >= 0) {
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStandardOutput(const QuietStandardOutput&) = delete;
    QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

private:
    int saved_ = -1;
};

} // namespace

void startVideoSystem() {
    if (driverChosen()) {
        if (SDL_Init(VIDEO_SUBSYSTEMS) < 0) {
            raiseDisplayError("SDL_Init failed", true);
        }
        return;
    }
    bool started = false;
    {
        const QuietStandardOutput quiet;
        started = SDL_Init(VIDEO_SUBSYSTEMS) == 0;
        if (started && !showsAWindow()) {
            SDL_Quit();
            started = false;
        }
    }
    if (!started) {
        theDisplay.displayUnreachable = true;
        raiseDisplayError("No graphical display was found [" + missingDisplayDetail() + "]", false);
    }
}
