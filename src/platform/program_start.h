#pragma once
// From the command line to the running game: the options are read and every
// file they name is opened or checked before a window opens, so a wrong one
// ends the program at once with exit code 2. Every game that starts prints
// its seed, so that it can be played again.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/recording.h"
#include "platform/entry.h"
#include "platform/recorded_keys.h"
#include "platform/replay_keys.h"

// A refused command line, option or file.
inline constexpr int EXIT_BAD_COMMAND_LINE = 2;

struct ProgramStart {
    // Set when the program is done before the game starts (help, version, a
    // refusal): its exit code.
    std::optional<int> exitCode;
    std::uint32_t seed = 0;
    // --record: the recording, created and headed.
    std::unique_ptr<RecordingWriter> recording;
    // --replay: a recording read through once and found good.
    std::string replayFile;
};

// Reads the command line (arguments exclude the program's name), answers
// --help and --version on out, refusals on err, and the seed on out.
[[nodiscard]] ProgramStart startProgram(const std::vector<std::string>& arguments,
                                        std::string_view version, std::ostream& out,
                                        std::ostream& err);

// The whole program: the command line, then the run of Game (see runProgram)
// with the player's keys, recorded or not, or a recording's. Returns the exit
// code.
template <class Game>
[[nodiscard]] int runCommandLine(const std::vector<std::string>& arguments,
                                 const DisplayConfig& config, std::string_view version,
                                 std::ostream& out, std::ostream& err) {
    const ProgramStart start = startProgram(arguments, version, out, err);
    if (start.exitCode) {
        return *start.exitCode;
    }
    seedRandom(start.seed);
    if (!start.replayFile.empty()) {
        ReplayKeys keys(start.replayFile, config.title, err);
        return runProgram<Game>(config, keys);
    }
    if (start.recording) {
        RecordedKeys keys(*start.recording, err);
        return runProgram<Game>(config, keys);
    }
    return runProgram<Game>(config);
}
