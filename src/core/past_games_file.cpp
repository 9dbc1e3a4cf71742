/*
 * Reads and appends the tab-separated file of past games, one game a line, leaving each line's
 * parsing and formatting to parsePastGameLine and pastGameLine. Reading keeps the good games and
 * turns each bad line, folder or unopenable file into a warning instead of failing. Appending
 * writes the field comment before the first line of a new file and reports failures as text.
 */
#include "core/past_games_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

constexpr char FIELDS_COMMENT[] = "# Marrowdeep's past games, one a line, the fields separated by "
                                  "tabs: date (UTC), seed, outcome, level, turns begun, decline, "
                                  "how it ended, recording\n";

// A line cut short by a full disk must not swallow the next game's line.
[[nodiscard]] bool endsInsideALine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // An empty or unreadable file counts as ending cleanly, so no newline is added.
    if (!in.is_open() || in.tellg() <= 0) {
        return false;
    }
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

} // namespace

PastGamesRead readPastGames(const std::filesystem::path& historyFile) {
    PastGamesRead read;
    std::error_code error;
    // A missing file is no error: it gives no games and no warnings.
    if (!std::filesystem::exists(historyFile, error)) {
        return read;
    }
    const std::string name = historyFile.filename().string();
    if (std::filesystem::is_directory(historyFile, error)) {
        read.warnings.push_back(name + " cannot be read: it is a folder");
        return read;
    }
    std::ifstream in(historyFile, std::ios::binary);
    if (!in.is_open()) {
        read.warnings.push_back(name + " cannot be read: " + std::strerror(errno));
        return read;
    }
    std::string line;
    // Blank and comment lines are still counted, so the line numbers in warnings match the file's
    // lines.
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
    std::error_code error;
    // Asked before opening, since opening in append mode creates the file.
    const bool isNew = !std::filesystem::exists(historyFile, error);
    std::ofstream out(historyFile, std::ios::binary | std::ios::app);
    if (!out.is_open()) {
        return "cannot write " + historyFile.string() + ": " + std::strerror(errno);
    }
    if (isNew) {
        out << FIELDS_COMMENT;
    } else if (endsInsideALine(historyFile)) {
        out << '\n';
    }
    out << pastGameLine(game) << '\n';
    out.flush();
    if (!out) {
        return "cannot write " + historyFile.string() + ": " + std::strerror(errno);
    }
    return {};
}
