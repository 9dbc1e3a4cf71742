// The browser build's entry: the desktop program's run, started by the page,
// which stands in for the command line.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/seed_text.h"
#include "game/game.h"
#include "platform/entry.h"
#include "platform/web/canvas_presenter.h"
#include "platform/web/page_bridge.h"

int main(int argc, char* argv[]) {
    const DisplayConfig config = builtInDisplayConfig();
    // The page turns ?seed=N into the desktop's --seed N; without one the
    // clock chooses, as on the desktop.
    std::uint32_t seed = clockSeed();
    if (argc == 3 && std::string_view(argv[1]) == "--seed") {
        const std::optional<std::uint32_t> chosen = parseSeed(argv[2]);
        if (!chosen) {
            reportFatalError(fatalErrorText(std::string(badSeedText()), config.title));
            return EXIT_FAILED;
        }
        seed = *chosen;
    }
    seedRandom(seed);
    std::printf("marrowdeep: seed %u\n", static_cast<unsigned>(seed));
    showSeedInPage(seed);
    presentOnCanvas();
    return runProgram<Game>(config);
}
