#pragma once
// The runner's command line. Each option is one row of a table in the
// source, so a new option is one row and one field.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr char RUNNER_USAGE[] =
    "usage: marrowdeep-headless --seed N [--keys KEYS] [--format text|json]";

enum class FrameFormat { Text, Json };

struct RunnerOptions {
    // None: the clock seeds the game, as in the real program.
    std::optional<std::uint32_t> seed;
    std::string keys;
    FrameFormat format = FrameFormat::Text;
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
