// The browser build's entry: the desktop program's run, started by the page,
// which stands in for the command line and keeps the game in its storage.
//
//   (nothing)        a new game, the clock's seed
//   --seed N         a new game on seed N
//   --resume         the game the page kept, played again to its last key
//   --daily          a new game on the seed of the day (core/daily_seed.h)
//   --replay [K|end] the recording the page holds, replayed; with K, opened
//                    paused on the frame after key K (end: the last)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catching_up.h"
#include "core/daily_seed.h"
#include "core/key_event.h"
#include "core/random.h"
#include "core/rules_version.h"
#include "core/seed_text.h"
#include "core/utc_time.h"
#include "game/game.h"
#include "game/game_end.h"
#include "game/replay_seeker.h"
#include "platform/entry.h"
#include "platform/web/canvas_presenter.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_keys.h"
#include "platform/web/page_mirror.h"
#include "records/recording.h"

// A kept game's keys, played before the first frame is shown.
static std::vector<KeyEvent> keysToResume;
// Where a replay opens: none for the first frame, playing.
static std::optional<std::size_t> replayAt;

// The game as the page plays it: where it stands told to the page after
// each key, and the game filed there once, the moment it ends.
class PageGame {
public:
    void update(bool keyAvailable, const KeyEvent* key) {
        game_.update(keyAvailable, key);
        keys_ += keyAvailable ? 1 : 0;
        // While a kept game catches up, only where it ends is news.
        if (filed_ || framesSkipped()) {
            return;
        }
        if (gameOver(game_)) {
            filed_ = true;
            fileGameInPage({.won = gameOutcome(game_) == Outcome::Won,
                            .level = levelReached(game_),
                            .turns = game_.turnsStarted(),
                            .keys = keys_});
        } else if (keys_ > 0) {
            notePageProgress(levelReached(game_), game_.turnsStarted());
        }
    }

private:
    Game game_;
    long keys_ = 0;
    bool filed_ = false;
};

namespace {

// The recording the page holds, read as the desktop reads a file: the
// page's memory holds it for the while.
RecordingFile recordingFromPage() {
    const std::string path = "/page.rec";
    std::ofstream(path, std::ios::binary) << pageRecording();
    return readRecordingFile(path);
}

// "line N: what is wrong" of "FILE: line N: what is wrong".
std::string withoutPath(const std::string& error) {
    return error.substr(std::min(error.find(": ") + 2, error.size()));
}

// The kept game's seed with its keys in keysToResume; none, with the kept
// game set aside or filed, when it cannot be played again here.
std::optional<std::uint32_t> keptGame() {
    RecordingFile kept = recordingFromPage();
    if (!kept.ok()) {
        setSavedGameAside(withoutPath(kept.error));
        std::fprintf(stderr,
                     "marrowdeep: the kept game cannot be played again (%s); a new game begins\n",
                     withoutPath(kept.error).c_str());
        return std::nullopt;
    }
    if (kept.rules != RULES_VERSION) {
        const std::string why = "it was played under the rules of version " +
                                std::to_string(kept.rules) + ", and these are version " +
                                std::to_string(RULES_VERSION);
        fileUnfinishedInPage(why);
        std::fprintf(stderr, "marrowdeep: the kept game is filed unfinished, not resumed: %s\n",
                     why.c_str());
        return std::nullopt;
    }
    keysToResume = std::move(kept.keys);
    return kept.seed;
}

int play(const DisplayConfig& config, std::uint32_t seed, bool resumed) {
    seedRandom(seed);
    if (resumed) {
        std::printf("marrowdeep: resuming seed %u after %zu keys\n", static_cast<unsigned>(seed),
                    keysToResume.size());
    } else {
        std::printf("marrowdeep: seed %u\n", static_cast<unsigned>(seed));
        beginGameInPage(recordingHeaderText({.seed = seed, .started = utcNow()}));
    }
    showSeedInPage(seed);
    PageKeys keys(std::exchange(keysToResume, {}));
    return runProgram<PageGame>(config, keys);
}

int replay(const DisplayConfig& config) {
    RecordingFile recording = recordingFromPage();
    if (!recording.ok()) {
        refuseReplayInPage("the game in it is damaged (" + withoutPath(recording.error) + ")");
        return EXIT_FAILED;
    }
    if (const std::string refusal = otherRulesRefusal("the game in it", recording.rules);
        !refusal.empty()) {
        refuseReplayInPage(refusal);
        return EXIT_FAILED;
    }
    std::printf("marrowdeep: replaying seed %u, %zu keys\n", static_cast<unsigned>(recording.seed),
                recording.keys.size());
    showSeedInPage(recording.seed);
    ReplaySeeker seeker(recording.seed, std::move(recording.keys));
    PageReplayKeys keys(seeker, config.title, replayAt,
                        dailyGameDay(recording.seed, recording.started).value_or(""));
    return runProgram<NoGame>(config, keys);
}

} // namespace

int main(int argc, char* argv[]) {
    const DisplayConfig config = builtInDisplayConfig();
    presentOnCanvas();
    mirrorMessagesInPage();
    const std::string_view mode = argc >= 2 ? argv[1] : "";
    if (mode == "--replay") {
        if (argc == 3) {
            const std::string_view at = argv[2];
            const std::optional<std::uint32_t> keys = parseSeed(at);
            replayAt = at == "end" ? std::optional<std::size_t>(LAST_FRAME)
                       : keys      ? std::optional<std::size_t>(*keys)
                                   : std::nullopt;
        }
        return replay(config);
    }
    if (mode == "--daily") {
        return play(config, dailySeed(utcNow()), false);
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
