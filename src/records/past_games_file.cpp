/*
 * Reads and appends the history file, one game a line in the form of past_game.h. readPastGames
 * takes the whole file into memory, skips comment and empty lines, and parses the rest, turning
 * each bad line into a numbered warning instead of stopping. appendPastGame opens the file for
 * appending and looks at its size and last byte to decide what must come before the new line. It
 * then writes everything in one call and follows with fsync.
 */
#include "records/past_games_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "records/own_file.h"

namespace {

constexpr char FIELDS_COMMENT[] = "# Marrowdeep's past games, one a line, the fields separated by "
                                  "tabs: date (UTC), seed, outcome, level, turns begun, decline, "
                                  "how it ended, recording\n";
// Far more than a lifetime of games, far less than memory.
constexpr std::uint64_t LARGEST_HISTORY_BYTES = std::uint64_t{1} << 30;

// A line cut short by a full disk must not swallow the next game's line.
[[nodiscard]] bool endsInsideALine(int descriptor, off_t size) {
    // last starts as a line end, so a failed pread counts as a whole line; a file of size 0 is
    // never read. Example: a file ending in "...rec" with no line end gives true.
    char last = '\n';
    return size > 0 && ::pread(descriptor, &last, 1, size - 1) == 1 && last != '\n';
}

} // namespace

PastGamesRead readPastGames(const std::filesystem::path& historyFile) {
    PastGamesRead read;
    std::error_code error;
    // A missing file, or one whose status cannot be learned, yields an empty result with no
    // warnings. symlink_status looks at a link itself, so a dangling link still counts as present
    // and goes on to the open below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(historyFile, error))) {
        return read;
    }
    const std::string name = historyFile.filename().string();
    const OwnFileOpen opened = openOwnFile(historyFile, O_RDONLY);
    if (!opened.file.open()) {
        // When strangeKind gives a non-empty text, the warning says what the path is; otherwise
        // the reason comes from the open's errno.
        const std::string kind = strangeKind(historyFile);
        read.warnings.push_back(
            name + " cannot be read: " +
            (kind.empty() ? std::string(std::strerror(opened.errorNumber)) : "it is " + kind));
        return read;
    }
    std::string bytes;
    std::string why;
    if (!readWhole(opened.file.descriptor(), LARGEST_HISTORY_BYTES, bytes, why)) {
        read.warnings.push_back(name + " cannot be read: " + why);
        return read;
    }
    std::istringstream in(std::move(bytes));
    std::string line;
    // number counts every line, comments and empty ones included, so a warning gives the line as
    // an editor shows it.
    for (long number = 1; std::getline(in, line); ++number) {
        // A file copied through Windows keeps its carriage returns.
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (line.empty() || line.front() == PAST_GAMES_COMMENT) {
            continue;
        }
        PastGameParse parsed = parsePastGameLine(line);
        if (parsed.game) {
            read.games.push_back(std::move(*parsed.game));
        } else {
            read.warnings.push_back(name + " line " + std::to_string(number) + ": " + parsed.error +
                                    "; skipped");
        }
    }
    return read;
}

std::string appendPastGame(const std::filesystem::path& historyFile, const PastGame& game) {
    const OwnFileOpen opened = openOwnFile(historyFile, O_RDWR | O_APPEND | O_CREAT);
    if (!opened.file.open()) {
        // openOwnFile's message begins "cannot open PATH: ..." and is reworded to "cannot write
        // PATH: ..."; sizeof minus one is the prefix's length without its terminating NUL.
        return opened.error.starts_with("cannot open ")
                   ? "cannot write " + opened.error.substr(sizeof "cannot open " - 1)
                   : opened.error;
    }
    const int descriptor = opened.file.descriptor();
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return "cannot write " + historyFile.string() + ": " + std::strerror(errno);
    }
    // A size of 0 means a new or emptied file, which gets the fields comment first. Example: a
    // file whose last line was cut to "2026-12-17T00:33:34Z\t42" gets "\n" first, so the cut line
    // stays on its own and is skipped as a bad line, while the new game parses.
    std::string text = status.st_size == 0                           ? FIELDS_COMMENT
                       : endsInsideALine(descriptor, status.st_size) ? "\n"
                                                                     : "";
    text += pastGameLine(game) + '\n';
    // One write, so that the line is whole or not there; then on the disk.
    if (!writeAll(descriptor, text) || ::fsync(descriptor) != 0) {
        return "cannot write " + historyFile.string() + ": " + std::strerror(errno);
    }
    return {};
}
