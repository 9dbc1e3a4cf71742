// The browser build's entry: the desktop program's run, started by the page,
// which stands in for the command line.

#include <string>
#include <string_view>

#include "core/random.h"
#include "core/seed_text.h"
#include "game/game_flow.h"
#include "platform/entry.h"
#include "platform/web/canvas_presenter.h"

int main(int argc, char* argv[]) {
    const DisplayConfig config = builtInDisplayConfig();
    // The page turns ?seed=N into the desktop's --seed N.
    if (argc == 3 && std::string_view(argv[1]) == "--seed") {
        const std::optional<std::uint32_t> seed = parseSeed(argv[2]);
        if (!seed) {
            reportFatalError(fatalErrorText(std::string(badSeedText()), config.title));
            return EXIT_FAILED;
        }
        seedRandom(*seed);
    }
    presentOnCanvas();
    return runProgram<Dungeon>(config);
}
