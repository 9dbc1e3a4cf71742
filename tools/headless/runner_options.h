#pragma once
// The runner's command line. Each option is one row of a table in the
// source, so a new option is one row and one field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr char RUNNER_USAGE[] =
    "usage: marrowdeep-headless --seed N [--keys KEYS] [--format text|json]\n"
    "                           [--fuzz COUNT] [--bot] [--check] [--messages]\n"
    "                           [--frame-hashes] [--print-keys] [--record FILE]\n"
    "       marrowdeep-headless --replay FILE [--at K | --at end]\n"
    "                           [the options above but --seed]";

enum class FrameFormat { Text, Json };

struct RunnerOptions {
    // None: the clock seeds the game, as in the real program.
    std::optional<std::uint32_t> seed;
    std::string keys;
    // A recording whose seed and keys come first; --seed is not given then.
    std::string replayFile;
    // Only the first this many keys of the recording are played (LAST_FRAME:
    // all of them): the frame printed is the one a viewer shows there.
    std::optional<std::size_t> at;
    // Every key pressed is written to this recording.
    std::string recordFile;
    FrameFormat format = FrameFormat::Text;
    // Random keys after the script, from the runner's own generator.
    long fuzzCount = 0;
    // The automatic player takes over after the script and the fuzz keys.
    bool bot = false;
    // Checks the world after every update; exit 3 on the first violation.
    bool check = false;
    // Every message shown during the run, after the frame.
    bool messages = false;
    // One hash per frame instead of the last frame.
    bool frameHashes = false;
    // The script of every key pressed, after the frame and the messages.
    bool printKeys = false;
    bool help = false;
};

struct ParsedOptions {
    RunnerOptions options;
    // Empty when the command line was understood.
    std::string error;

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// arguments excludes the program name.
[[nodiscard]] ParsedOptions parseRunnerOptions(const std::vector<std::string>& arguments);
