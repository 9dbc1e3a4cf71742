/*
 * Checks the history file of past games. readPastGames parses each line into games and collects a
 * warning, naming the file and line, for each line it cannot read. appendPastGame adds one game's
 * line and returns an empty string on success or the error text. Appending keeps the existing
 * bytes and starts a new file with a comment.
 */
#include "records/past_games_file.h"

#include <gtest/gtest.h>

#include "support/past_game_print.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const PastGame DIED{.date = "2026-12-17T00:40:00Z",
                    .seed = 15,
                    .outcome = GameOutcome::Died,
                    .level = 3,
                    .turns = 164,
                    .decline = 163,
                    .end = "killed by a troll",
                    .recording = "games/2026-12-17-004000-seed-15.rec"};
// Written by pastGameLine, so the file tests use the same line format as the line tests.
const std::string DIED_LINE = pastGameLine(DIED);

TEST(PastGamesFile, NoFileIsNoGames) {
    const ScratchFolder folder;

    // A missing file is no games and no warnings.
    const PastGamesRead read = readPastGames(folder.path() / HISTORY_FILE_NAME);

    EXPECT_TRUE(read.games.empty());
    EXPECT_TRUE(read.warnings.empty());
}

TEST(PastGamesFile, ALineThatCannotBeReadIsSkippedNamingIt) {
    const ScratchFolder folder;
    const fs::path file = folder.path() / HISTORY_FILE_NAME;
    // Comments and blank lines are no games; a line ending as Windows ends it
    // is one.
    writeFile(file, "# past games\n" + DIED_LINE + "\n\nnot a game\n" + DIED_LINE + "\r\n" +
                        DIED_LINE.substr(0, 30));

    const PastGamesRead read = readPastGames(file);

    EXPECT_EQ(read.games, (std::vector<PastGame>{DIED, DIED}));
    EXPECT_EQ(read.warnings,
              (std::vector<std::string>{
                  "history.txt line 4: 1 fields where a game has 8, separated by tabs; skipped",
                  "history.txt line 6: 4 fields where a game has 8, separated by tabs; skipped"}));
}

TEST(PastGamesFile, AFolderInItsPlaceIsAWarning) {
    const ScratchFolder folder;
    // A folder at the file's path is one warning, not an exception.
    fs::create_directory(folder.path() / HISTORY_FILE_NAME);

    const PastGamesRead read = readPastGames(folder.path() / HISTORY_FILE_NAME);

    EXPECT_TRUE(read.games.empty());
    EXPECT_EQ(read.warnings,
              (std::vector<std::string>{"history.txt cannot be read: it is a folder"}));
}

TEST(PastGamesFile, AppendingKeepsEveryByteThatWasThere) {
    const struct {
        const char* name;
        std::optional<std::string> before;
        std::string after;
    } cases[] = {
        {"a new file names its fields", std::nullopt, ""},
        {"after whole lines", "# mine\n" + DIED_LINE + "\n", "# mine\n" + DIED_LINE + "\n"},
        // A full disk cut the last line: the new game starts a line of its own.
        {"after a line cut short", "# mine\n" + DIED_LINE.substr(0, 30),
         "# mine\n" + DIED_LINE.substr(0, 30) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        const fs::path file = folder.path() / HISTORY_FILE_NAME;
        if (c.before) {
            writeFile(file, *c.before);
        }

        EXPECT_EQ(appendPastGame(file, DIED), "");

        const std::string text = fileText(file);
        if (c.before) {
            EXPECT_EQ(text, c.after + DIED_LINE + "\n");
        } else {
            // A new file opens with a "# " line before the first game.
            EXPECT_TRUE(text.starts_with("# ")) << text;
            EXPECT_TRUE(text.ends_with("\n" + DIED_LINE + "\n")) << text;
        }
        // Whatever came before, the appended game reads back as the last one.
        EXPECT_EQ(readPastGames(file).games.back(), DIED);
    }
}

TEST(PastGamesFile, AFileThatCannotBeWrittenSaysSo) {
    const ScratchFolder folder;

    // The parent folder does not exist, so the write fails and the returned text says "cannot
    // write".
    const std::string error = appendPastGame(folder.path() / "missing" / HISTORY_FILE_NAME, DIED);

    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
