#pragma once
// The game's command line, read before anything else starts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr char PROGRAM_USAGE[] =
    "usage: marrowdeep [--new] [--seed N | --daily] [--record FILE]\n"
    "       marrowdeep --replay FILE [--at K | --at end]\n"
    "       marrowdeep --history | -h | --help | --version";

// What --help prints after the usage.
inline constexpr char PROGRAM_HELP[] =
    "\n"
    "  --new          start a new game; the saved one is kept as abandoned\n"
    "  --seed N       play the game a clock reading of N starts (0 to 4294967295);\n"
    "                 every start prints its seed, so any game can be played again;\n"
    "                 a saved game waits for the next start\n"
    "  --daily        play the game of the day: the same dungeon for everyone on\n"
    "                 this UTC date (its seed is the days since 1970-01-01 times\n"
    "                 2654435761, modulo 2^32)\n"
    "  --record FILE  write the game to FILE as it is played, key by key\n"
    "  --replay FILE  watch a recorded game; close the window to leave:\n"
    "                   SPACE       pause and resume     + and -    the pace\n"
    "                   Right Left  one key on or back   Up Down    next or last turn\n"
    "                   PgDn PgUp   next or last level   Home End   first or last frame\n"
    "                   digits, Return  to that turn     Escape     stop\n"
    "                 every move pauses; the title says key, turn, level and pace\n"
    "  --at K         open the replay paused on the frame after key K; --at end on\n"
    "                 the last frame, how the game ended\n"
    "  --history      list the past games, best first\n"
    "  -h, --help     this text\n"
    "  --version      the game's version\n"
    "\n"
    "The game in progress is saved as it is played, in $XDG_DATA_HOME/marrowdeep\n"
    "(by default ~/.local/share/marrowdeep), and goes on at the next start; a\n"
    "game that ends is kept there with the past games.";

struct ProgramOptions {
    // None: the clock seeds the game.
    std::optional<std::uint32_t> seed;
    std::string recordFile;
    std::string replayFile;
    // --at: keys played before the replay's first frame (LAST_FRAME: all).
    std::optional<std::size_t> at;
    // The seed of the day.
    bool daily = false;
    // Files the saved game as abandoned and starts a new one.
    bool newGame = false;
    bool history = false;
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
