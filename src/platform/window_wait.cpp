#include "platform/window_wait.h"

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#define MARROWDEEP_WAIT_ON_X11 1
#include <SDL_syswm.h>
#include <poll.h>
#include <signal.h>
#endif

namespace {

#ifdef MARROWDEEP_WAIT_ON_X11

// The display connection's file descriptor, or -1 when the driver is not X11.
int displayConnection() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return -1;
    }
    return ConnectionNumber(info.info.x11.display);
}

// Blocks the quit signals for its life, so that one arriving after the last
// look at the queue is held until the sleep, which it then ends.
class QuitSignalsHeld {
public:
    QuitSignalsHeld() {
        sigset_t quit;
        sigemptyset(&quit);
        sigaddset(&quit, SIGINT);
        sigaddset(&quit, SIGTERM);
        sigprocmask(SIG_BLOCK, &quit, &previous_);
    }
    ~QuitSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    QuitSignalsHeld(const QuitSignalsHeld&) = delete;
    QuitSignalsHeld& operator=(const QuitSignalsHeld&) = delete;

    [[nodiscard]] const sigset_t& previous() const { return previous_; }

private:
    sigset_t previous_{};
};

#endif

} // namespace

bool waitForWindowEvent() {
#ifdef MARROWDEEP_WAIT_ON_X11
    const int connection = displayConnection();
    if (connection < 0) {
        return false;
    }
    const QuitSignalsHeld held;
    // Xlib reads events while it sends a frame and keeps them where the
    // connection no longer shows them: polling pumps them into the queue.
    if (SDL_PollEvent(nullptr) != 0) {
        return false;
    }
    pollfd display{.fd = connection, .events = POLLIN, .revents = 0};
    // Interrupted or woken, the loop goes on the same way.
    (void)ppoll(&display, 1, nullptr, &held.previous());
    return true;
#else
    return false;
#endif
}
