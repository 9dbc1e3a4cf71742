// Cost of one main-loop iteration's present. The headless video driver sends
// nothing anywhere, so for real figures run it on an X server:
//   xvfb-run -s "-screen 0 1920x1080x24" env SDL_VIDEODRIVER=x11 build/.../present_bench
// Start it from the repository root (the tile font is read from Data/).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/display.h"
#include "platform/entry.h"
#include "platform/main_loop.h"
#include "platform/video_mode.h"
#include "typical_turn.h"

namespace {

// The display up once for the whole run, in the first window of a
// 1920 x 1080 desktop; an X server can refuse a connection made again at once.
class WindowUp {
public:
    WindowUp() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        initDisplay(builtInDisplayConfig());
        setVideoMode(1360, 972);
    }
    ~WindowUp() { shutdownDisplay(); }
    WindowUp(const WindowUp&) = delete;
    WindowUp& operator=(const WindowUp&) = delete;
};

// The window with every frame so far on screen and nothing new drawn.
void windowUpToDate() {
    static const WindowUp window;
    while (pollAndPresent() && (theDisplay.fontRebuildPending || theDisplay.repaintPending)) {
    }
    (void)pollAndPresent();
}

// The game waiting for a key: nothing drawn, nothing sent.
void BM_IdleIteration(benchmark::State& state) {
    windowUpToDate();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pollAndPresent());
    }
}
BENCHMARK(BM_IdleIteration)->Unit(benchmark::kMicrosecond);

// What every idle iteration cost before: the whole window sent to the screen.
void BM_FlipWholeWindow(benchmark::State& state) {
    windowUpToDate();
    for (auto _ : state) {
        SDL_Flip(theDisplay.screen);
    }
}
BENCHMARK(BM_FlipWholeWindow)->Unit(benchmark::kMicrosecond);

// A turn on the map: a message, the status line and a few creatures change,
// and only their rows are sent.
void BM_TypicalTurnIteration(benchmark::State& state) {
    windowUpToDate();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        drawTypicalTurn(frame);
        benchmark::DoNotOptimize(pollAndPresent());
    }
}
BENCHMARK(BM_TypicalTurnIteration)->Unit(benchmark::kMicrosecond);

} // namespace
