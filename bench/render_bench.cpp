// Cost of turning the console into pixels. Runs on the headless video driver
// unless SDL_VIDEODRIVER names another; start it from the repository root
// (the tile font is read from Data/).
//
// The floor for a full redraw is a memcpy of the window's pixels: the
// redraw's time over the copy's is the figure to watch. The video library's
// blit of a window-sized surface is a second reference (it is slower than
// the floor, so a ratio over it flatters the redraw). The last line gives
// both for both windows, in processor time (the machine is shared, and
// waiting for it is no one's cost), medians over repetitions if asked:
//   ratios redraw_1360=R redraw_2721=R over_blit_1360=R over_blit_2721=R

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/console.h"
#include "platform/display.h"
#include "platform/entry.h"
#include "platform/renderer.h"
#include "platform/surface.h"
#include "platform/tile_font.h"
#include "platform/video_mode.h"
#include "ratios.h"
#include "typical_turn.h"

namespace {

// The display up in a window of the given size, font scaled, console drawn.
class WindowUp {
public:
    WindowUp(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        initDisplay(builtInDisplayConfig());
        setVideoMode(width, height);
        (void)renderConsole();
        (void)renderConsole();
    }
    ~WindowUp() { shutdownDisplay(); }
    WindowUp(const WindowUp&) = delete;
    WindowUp& operator=(const WindowUp&) = delete;
};

// Every cell changes, as when a full-screen page replaces the map: a third
// white on black, the rest in shifting colours.
void fillConsole(int frame) {
    for (int row = 0; row < CONSOLE_ROWS; ++row) {
        for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
            const char glyph = static_cast<char>(33 + (row * 7 + column + frame) % 94);
            const int shade = (row * 11 + column * 5 + frame * 3) % 256;
            const bool plain = (row + column + frame) % 3 == 0;
            putGlyph(column, row, glyph,
                     plain ? DEFAULT_COLOURS
                           : ColourPair(shade, 255 - shade, 128, 0, shade / 4, 40));
        }
    }
}

// Window sizes: the first window on a 1920 x 1080 desktop (25-pixel cells)
// and on a 3840 x 2160 one (49-pixel cells).
void firstWindows(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1360, 972})->Args({2721, 1944});
}

void BM_FullRedraw(benchmark::State& state) {
    const WindowUp window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int frame = 0;
    for (auto _ : state) {
        fillConsole(++frame);
        benchmark::DoNotOptimize(renderConsole());
    }
    state.SetItemsProcessed(state.iterations() * CONSOLE_COLUMNS * CONSOLE_ROWS);
}
BENCHMARK(BM_FullRedraw)->Apply(firstWindows)->Unit(benchmark::kMicrosecond);

// The floor: the window's pixels copied from memory of their size.
void BM_MemoryCopy(benchmark::State& state) {
    const WindowUp window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SDL_Surface* screen = theDisplay.screen;
    const auto bytes = static_cast<size_t>(screen->pitch) * static_cast<size_t>(screen->h);
    const std::vector<unsigned char> frame(bytes, 0x40);
    for (auto _ : state) {
        std::memcpy(screen->pixels, frame.data(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemoryCopy)->Apply(firstWindows)->Unit(benchmark::kMicrosecond);

// The second reference: the video library's blit of a window-sized surface
// in the window's format.
void BM_PlainCopy(benchmark::State& state) {
    const WindowUp window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const SurfacePtr copy(SDL_DisplayFormat(theDisplay.screen));
    for (auto _ : state) {
        SDL_BlitSurface(copy.get(), nullptr, theDisplay.screen, nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy)->Apply(firstWindows)->Unit(benchmark::kMicrosecond);

// A turn on the map: a message, the status line and a few creatures move.
void BM_RenderTypicalTurn(benchmark::State& state) {
    const WindowUp window(1360, 972);
    fillConsole(0);
    (void)renderConsole();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        drawTypicalTurn(frame);
        benchmark::DoNotOptimize(renderConsole());
    }
}
BENCHMARK(BM_RenderTypicalTurn)->Unit(benchmark::kMicrosecond);

// Once per window size, for the same two first windows.
void BM_RebuildScaledFont(benchmark::State& state) {
    const int cell = static_cast<int>(state.range(0));
    const WindowUp window(56 * cell, 40 * cell);
    for (auto _ : state) {
        rebuildScaledFont(theDisplay.font, 8, 12, cell, cell);
    }
}
BENCHMARK(BM_RebuildScaledFont)->Arg(25)->Arg(49)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runAndPrintRatios(argc, argv, [](const TimeKeeper& keeper) {
        const auto redrawOver = [&](const char* floor, const char* size) {
            return keeper.median(std::string("BM_FullRedraw/") + size) /
                   keeper.median(std::string(floor) + size);
        };
        printRatios({{"redraw_1360", redrawOver("BM_MemoryCopy/", "1360/972")},
                     {"redraw_2721", redrawOver("BM_MemoryCopy/", "2721/1944")},
                     {"over_blit_1360", redrawOver("BM_PlainCopy/", "1360/972")},
                     {"over_blit_2721", redrawOver("BM_PlainCopy/", "2721/1944")}});
    });
}
