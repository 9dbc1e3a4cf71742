/*
 * Builds the text printed for the history. Each game becomes a row of seven strings, each column's
 * width is its widest cell or header, and lineOf pads every row to those widths. sortBestFirst
 * orders the games beforehand; pastGamesTable keeps the order it is given. The text ends with a
 * replay command for the first game whose recording is not marked gone, quoted by shellWord for a
 * shell.
 */
#include "records/past_games_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "core/daily_seed.h"

namespace {

constexpr std::size_t COLUMN_COUNT = 7;
constexpr std::string_view UNKNOWN = "-";
constexpr std::string_view GAP = "  ";

// header, right-aligned
struct Column {
    std::string_view header;
    bool rightAligned;
};
constexpr std::array<Column, COLUMN_COUNT> COLUMNS{{
    {.header = "date (UTC)", .rightAligned = false},
    {.header = "seed", .rightAligned = true},
    {.header = "outcome", .rightAligned = false},
    {.header = "level", .rightAligned = true},
    // Every turn begun counts, the one waiting for a key included.
    {.header = "turns begun", .rightAligned = true},
    {.header = "decline", .rightAligned = true},
    {.header = "recording", .rightAligned = false},
}};

using Row = std::array<std::string, COLUMN_COUNT>;

// Known counts before unknown ones, larger first.
[[nodiscard]] long deeperFirst(const std::optional<long>& count) {
    // Known counts become their negation and unknown ones 1. Levels 5, 3 and none give -5, -3 and
    // 1, so an ascending comparison puts 5 first and none last, for any count of zero or more.
    return count ? -*count : 1;
}

[[nodiscard]] long fewerFirst(const std::optional<long>& count) {
    // Unknown counts become the largest long, so they come after every known one.
    return count.value_or(std::numeric_limits<long>::max());
}

// 2026-12-17T00:33:34Z as 2026-12-17 00:33.
[[nodiscard]] std::string shortDate(const std::string& date) {
    // Takes the first ten characters (the date) and the five after the T (hours and minutes); the
    // seconds and the Z are dropped.
    return date.substr(0, 10) + " " + date.substr(11, 5);
}

[[nodiscard]] std::string countText(const std::optional<long>& count) {
    return count ? std::to_string(*count) : std::string(UNKNOWN);
}

// The game of the day says so beside its seed.
[[nodiscard]] std::string seedText(const PastGame& game) {
    // dailyGameDay is given the seed and the start date; when it answers with anything, the seed
    // reads, for example, "4242 daily".
    return std::to_string(game.seed) + (dailyGameDay(game.seed, game.date) ? " daily" : "");
}

[[nodiscard]] Row rowOf(const PastGame& game) {
    return {shortDate(game.date),  seedText(game),        std::string(outcomeWord(game.outcome)),
            countText(game.level), countText(game.turns), countText(game.decline),
            game.recording};
}

[[nodiscard]] std::string lineOf(const Row& row,
                                 const std::array<std::size_t, COLUMN_COUNT>& widths) {
    std::string line;
    for (std::size_t i = 0; i < COLUMN_COUNT; ++i) {
        // Every width is the maximum over its column's cells, so the subtraction cannot go below
        // zero.
        const std::string padding(widths[i] - row[i].size(), ' ');
        if (i > 0) {
            line += GAP;
        }
        // Right-aligned cells take their padding in front. Left-aligned ones take it after, except
        // in the last column, so no line ends in blanks.
        if (COLUMNS[i].rightAligned) {
            line += padding + row[i];
        } else if (i + 1 < COLUMN_COUNT) {
            line += row[i] + padding;
        } else {
            line += row[i];
        }
    }
    return line + "\n";
}

// Quoted for a POSIX shell unless every character is safe as it is.
[[nodiscard]] std::string shellWord(const std::string& text) {
    // An empty text is never plain: it must become '' to stay one word.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '/' || c == '.' || c == '-' || c == '_' || c == '+' || c == ':' || c == ',';
    });
    if (plain) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        // Each quote closes the quoted run, adds an escaped quote and reopens it: it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

void sortBestFirst(std::vector<PastGame>& games) {
    // stable_sort keeps games that compare equal in their given order.
    std::stable_sort(games.begin(), games.end(), [](const PastGame& a, const PastGame& b) {
        const bool aWon = a.outcome == GameOutcome::Won;
        const bool bWon = b.outcome == GameOutcome::Won;
        if (aWon != bWon) {
            return aWon;
        }
        if (aWon) {
            return fewerFirst(a.turns) < fewerFirst(b.turns);
        }
        // Level compares first and turns only on a tie; deeperFirst makes both descending, so
        // level 4 beats level 3 whatever the turns.
        return std::pair(deeperFirst(a.level), deeperFirst(a.turns)) <
               std::pair(deeperFirst(b.level), deeperFirst(b.turns));
    });
}

std::string pastGamesTable(const std::vector<PastGame>& games, const std::string& playerFolder,
                           const std::vector<bool>& gone) {
    if (games.empty()) {
        return "No past games yet: a game is listed here once it is over, or once it is\n"
               "started over with --new.\n";
    }
    Row header;
    // Each width starts at its header's length, so a header never overflows its column.
    std::array<std::size_t, COLUMN_COUNT> widths{};
    for (std::size_t i = 0; i < COLUMN_COUNT; ++i) {
        header[i] = COLUMNS[i].header;
        widths[i] = header[i].size();
    }
    std::vector<Row> rows;
    const PastGame* replayable = nullptr;
    for (std::size_t g = 0; g < games.size(); ++g) {
        const PastGame& game = games[g];
        rows.push_back(rowOf(game));
        // gone may be shorter than games; a game past its end counts as still there.
        if (g < gone.size() && gone[g]) {
            // The mark is appended before the widths are taken, so the recording column is wide
            // enough for it.
            rows.back()[COLUMN_COUNT - 1] += " (gone)";
        } else if (replayable == nullptr) {
            replayable = &game;
        }
        for (std::size_t i = 0; i < COLUMN_COUNT; ++i) {
            widths[i] = std::max(widths[i], rows.back()[i].size());
        }
    }
    std::string text = "Past games, best first:\n\n" + lineOf(header, widths);
    for (const Row& row : rows) {
        text += lineOf(row, widths);
    }
    // The folder ends in exactly one slash either way, so appending "games" or a recording name
    // joins the path correctly.
    const std::string folder = playerFolder.ends_with('/') ? playerFolder : playerFolder + "/";
    if (replayable == nullptr) {
        return text + "\nNone of their recordings is left in " + folder + "games.\n";
    }
    return text + "\nThe recordings are in " + folder +
           "games; watch one again with --replay\n(add --at end to open it on how it ended), " +
           (replayable == &games.front() ? "the first" : "the first still there") +
           " for instance:\n\n    marrowdeep --replay " +
           shellWord(folder + replayable->recording) + "\n";
}
