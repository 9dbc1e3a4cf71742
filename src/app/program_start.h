#pragma once
// From the command line to the running game: the options are read and every
// file they name is opened or checked before a window opens, so a wrong one
// ends the program at once with exit code 2. Every game that starts prints
// its seed, so that it can be played again; every game played is saved in
// the player's folder, and a plain start goes on with the saved one.

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/caught_up_game.h"
#include "core/random.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/entry.h"
#include "platform/recorded_keys.h"
#include "platform/replay_keys.h"
#include "records/recording.h"
#include "records/saved_game.h"

// A refused command line, option or file.
inline constexpr int EXIT_BAD_COMMAND_LINE = 2;

struct ProgramStart {
    // Set when the program is done before the game starts (help, version,
    // history, a refusal): its exit code.
    std::optional<int> exitCode;
    std::uint32_t seed = 0;
    // --replay: the recording's keys, read whole and found good.
    bool replaying = false;
    std::vector<KeyEvent> replayKeys;
    // --at: the replay opens paused on the frame after this many keys
    // (LAST_FRAME: the last).
    std::optional<std::size_t> replayAt;
    // A game played: where its keys go, and the save it plays into.
    KeysPlan plan;
    std::filesystem::path folder;
    ChosenSave save;
};

// Reads the command line (arguments exclude the program's name), answers
// --help, --version and --history on out, refusals on err, and the seed on
// out; settles the saves found and picks the one this game plays into; a
// save resumed is played by catchUp, when given (see chooseSave).
[[nodiscard]] ProgramStart startProgram(const std::vector<std::string>& arguments,
                                        std::string_view version, std::ostream& out,
                                        std::ostream& err, const SaveArchive& archive,
                                        const SaveCatchUp& catchUp = {});

// The whole program: the command line, then the run of Game (see runProgram)
// with the player's keys, saved and recorded, or a recording watched through
// a Seeker (a SeekableReplay made of the seed and the keys); then a game
// that ended is handed to the archive. A saved game resumed is caught up
// while the window opens, which tells whether it is over: one that is, is
// filed unseen and the start goes on as without it. Returns the exit code.
template <class Game, class Seeker>
[[nodiscard]] int runCommandLine(const std::vector<std::string>& arguments,
                                 const DisplayConfig& config, std::string_view version,
                                 std::ostream& out, std::ostream& err, const SaveArchive& archive) {
    CaughtUpGame<Game> caughtUp;
    bool windowTried = false;
    ProgramStart start = startProgram(
        arguments, version, out, err, archive,
        [&caughtUp, &config, &windowTried](const RecordingFile& save) {
            const auto play = [&] {
                return caughtUp.play(save.seed, save.keys, config.columns, config.rows);
            };
            if (windowTried) {
                return play();
            }
            windowTried = true;
            // A game follows whatever the save holds, so the window opens
            // while the save is caught up on another thread: the two take
            // about as long.
            std::future<bool> over;
            try {
                over = std::async(std::launch::async, play);
            } catch (const std::system_error&) {
                return play();
            }
            (void)openWindowBeside(config);
            return over.get();
        });
    if (start.exitCode) {
        if (theDisplay.openedBeside) {
            shutdownDisplay();
        }
        return *start.exitCode;
    }
    if (start.replaying) {
        seedRandom(start.seed);
        Seeker seeker(start.seed, std::move(start.replayKeys));
        ReplayKeys keys(seeker, config.title, start.replayAt);
        return runProgram<NoGame>(config, keys);
    }
    if (!caughtUp.holdsGame()) {
        seedRandom(start.seed);
    }
    RecordedKeys keys(std::move(start.plan), config.title, err);
    const int exitCode = runProgram(config, keys, caughtUp);
    settleSave(start.folder, start.save, archive, out, err);
    return exitCode;
}
