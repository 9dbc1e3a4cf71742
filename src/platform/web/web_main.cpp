// The browser build's entry: the desktop program's run, started by the page,
// which stands in for the command line and keeps the game in its storage.
//
//   (nothing)        a new game, the clock's seed
//   --seed N         a new game on seed N
//   --resume         the game the page kept, played again to its last key
//   --replay         the recording the page holds, replayed

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/recording.h"
#include "core/seed_text.h"
#include "core/task.h"
#include "game/game.h"
#include "game/turn_tasks.h"
#include "platform/entry.h"
#include "platform/web/canvas_presenter.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_keys.h"
#include "state/creature.h"

// A kept game's keys, played by the game's first update before anything is
// drawn.
static std::vector<KeyEvent> keysToResume;

// The game as the page plays it: resumed on the frame of its last kept key,
// and filed in the page once, the moment it ends.
class PageGame {
public:
    void update(bool keyAvailable, const KeyEvent* key) {
        game_.update(keyAvailable, key);
        keys_ += keyAvailable ? 1 : 0;
        if (!resumed_) {
            resumed_ = true;
            for (const KeyEvent& kept : std::exchange(keysToResume, {})) {
                keptKey_ = kept;
                game_.update(true, &keptKey_);
                ++keys_;
            }
        }
        if (filed_) {
            return;
        }
        if (over()) {
            filed_ = true;
            fileGameInPage(
                {.won = won(), .level = level(), .turns = game_.turnsStarted(), .keys = keys_});
        } else if (keys_ > 0) {
            notePageProgress(level(), game_.turnsStarted());
        }
    }

private:
    // 1 to 5, as the status line shows it: the last descent takes the depth
    // one past the last level.
    [[nodiscard]] int level() const { return std::min(game_.world().depth + 1, LEVEL_COUNT); }
    [[nodiscard]] bool won() const { return dynamic_cast<const TheEndTask*>(topTask()) != nullptr; }
    // GAME OVER or THE END is on screen: no key changes the frame any more.
    [[nodiscard]] bool over() const {
        const Creature* player = game_.world().player;
        const bool dead = player == nullptr || player->hitPoints <= 0;
        return won() || (dead && taskCount() == 0);
    }

    Game game_;
    // The key a kept game's keys are handed through, as the loop's own is.
    KeyEvent keptKey_;
    long keys_ = 0;
    bool resumed_ = false;
    bool filed_ = false;
};

namespace {

// The kept game's seed with its keys in keysToResume; none, with the kept
// game set aside, when it cannot be played again.
std::optional<std::uint32_t> keptGame() {
    std::istringstream text(pageRecording());
    RecordingReader recording(text);
    std::vector<KeyEvent> keys;
    while (const std::optional<KeyEvent> key = recording.next()) {
        keys.push_back(*key);
    }
    if (!recording.ok()) {
        setSavedGameAside(recording.error());
        std::fprintf(stderr,
                     "marrowdeep: the kept game cannot be played again (%s); "
                     "a new game begins\n",
                     recording.error().c_str());
        return std::nullopt;
    }
    keysToResume = std::move(keys);
    return recording.seed();
}

int play(const DisplayConfig& config, std::uint32_t seed, bool resumed) {
    seedRandom(seed);
    if (resumed) {
        std::printf("marrowdeep: resuming seed %u after %zu keys\n", static_cast<unsigned>(seed),
                    keysToResume.size());
    } else {
        std::printf("marrowdeep: seed %u\n", static_cast<unsigned>(seed));
        beginGameInPage(recordingHeaderText(seed));
    }
    showSeedInPage(seed);
    PageKeys keys;
    return runProgram<PageGame>(config, keys);
}

int replay(const DisplayConfig& config) {
    // The replay reads a file, as on the desktop; the page's memory holds it.
    const std::string path = "/replay.rec";
    std::ofstream(path) << pageRecording();
    const RecordingCheck check = checkRecordingFile(path);
    if (!check.ok()) {
        refuseReplayInPage(
            check.error.substr(std::min(check.error.find(": ") + 2, check.error.size())));
        return EXIT_FAILED;
    }
    seedRandom(check.seed);
    std::printf("marrowdeep: replaying seed %u, %ld keys\n", static_cast<unsigned>(check.seed),
                check.keys);
    showSeedInPage(check.seed);
    PageReplayKeys keys(path, config.title, std::cerr);
    return runProgram<Game>(config, keys);
}

} // namespace

int main(int argc, char* argv[]) {
    const DisplayConfig config = builtInDisplayConfig();
    presentOnCanvas();
    const std::string_view mode = argc >= 2 ? argv[1] : "";
    if (mode == "--replay") {
        return replay(config);
    }
    if (mode == "--resume") {
        if (const std::optional<std::uint32_t> seed = keptGame()) {
            return play(config, *seed, true);
        }
        return play(config, clockSeed(), false);
    }
    if (argc == 3 && mode == "--seed") {
        const std::optional<std::uint32_t> chosen = parseSeed(argv[2]);
        if (!chosen) {
            reportFatalError(fatalErrorText(std::string(badSeedText()), config.title));
            return EXIT_FAILED;
        }
        return play(config, *chosen, false);
    }
    return play(config, clockSeed(), false);
}
