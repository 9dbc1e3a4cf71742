// The desktop program started as a clock reading of SEED would start it: the
// browser test's picture of the same game as the page's.
//   seeded_window SEED

#include <cstdio>
#include <optional>

#include "core/random.h"
#include "core/seed_text.h"
#include "game/game.h"
#include "platform/entry.h"

int main(int argc, char* argv[]) {
    const std::optional<std::uint32_t> seed = argc == 2 ? parseSeed(argv[1]) : std::nullopt;
    if (!seed) {
        std::fputs("usage: seeded_window SEED\n", stderr);
        return 2;
    }
    seedRandom(*seed);
    return runProgram<Game>(builtInDisplayConfig());
}
