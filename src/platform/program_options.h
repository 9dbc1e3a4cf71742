#pragma once
// The game's command line, read before anything else starts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr char PROGRAM_USAGE[] = "usage: marrowdeep [--seed N] [--record FILE]\n"
                                        "       marrowdeep --replay FILE\n"
                                        "       marrowdeep --help | --version";

// What --help prints after the usage.
inline constexpr char PROGRAM_HELP[] =
    "\n"
    "  --seed N       play the game a clock reading of N starts (0 to 4294967295);\n"
    "                 every start prints its seed, so any game can be played again\n"
    "  --record FILE  write the game to FILE as it is played, key by key\n"
    "  --replay FILE  watch a recorded game: SPACE pauses and resumes, + and -\n"
    "                 change the speed, Escape stops; close the window to leave\n"
    "  --help         this text\n"
    "  --version      the game's version";

struct ProgramOptions {
    // None: the clock seeds the game.
    std::optional<std::uint32_t> seed;
    std::string recordFile;
    std::string replayFile;
    bool help = false;
    bool version = false;
};

struct ParsedProgramOptions {
    ProgramOptions options;
    // One line saying what is wrong, or empty.
    std::string error;

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// arguments excludes the program name.
[[nodiscard]] ParsedProgramOptions parseProgramOptions(const std::vector<std::string>& arguments);
