#include "game/game_archive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "core/console.h"
#include "core/past_games_file.h"
#include "core/task.h"
#include "support/scratch_folder.h"

// Failures show the history line.
void PrintTo(const PastGame& game, std::ostream* out) {
    *out << pastGameLine(game);
}

namespace {

namespace fs = std::filesystem;

// The bot's games: seed 5 rescues the grandchildren in 296 turns, seed 15
// dies on the third level to a troll after 164.
const fs::path WON = sourceFile("tests/game/data/won_seed5.rec");
const fs::path DIED = sourceFile("tests/game/data/died_seed15.rec");

// 2026-12-17T00:33:34Z, the moment the saves below were last written.
const fs::file_time_type WRITTEN = std::chrono::file_clock::from_sys(
    std::chrono::sys_days(std::chrono::year(2026) / 12 / 17) + std::chrono::hours(0) +
    std::chrono::minutes(33) + std::chrono::seconds(34));

// The first lines of a recording: a game left in the middle.
[[nodiscard]] std::string firstLines(const fs::path& recording, int count) {
    std::istringstream in(fileText(recording));
    std::string text;
    std::string line;
    for (int i = 0; i < count && std::getline(in, line); ++i) {
        text += line + "\n";
    }
    return text;
}

class GameArchive : public ::testing::Test {
protected:
    // A save in the player's folder holding text, last written at WRITTEN.
    fs::path save(const std::string& text) {
        const fs::path path = folder_.path() / "game.rec";
        writeFile(path, text);
        fs::last_write_time(path, WRITTEN);
        return path;
    }
    [[nodiscard]] fs::path player() const { return folder_.path(); }
    [[nodiscard]] std::vector<PastGame> history() const {
        const PastGamesRead read = readPastGames(player() / HISTORY_FILE_NAME);
        EXPECT_TRUE(read.warnings.empty());
        return read.games;
    }

private:
    ScratchFolder folder_;
};

struct FinishedCase {
    const char* name;
    fs::path recording;
    int lines; // 0: all of it
    FilingReason reason;
    PastGame expected;
    const char* accountLine;
};

TEST_F(GameArchive, FilesEachGameWithItsAccountAndHistoryLine) {
    const std::string stem = "2026-12-17-003334-seed-";
    const FinishedCase cases[] = {
        {"won", WON, 0, FilingReason::Ended,
         PastGame{.date = "2026-12-17T00:33:34Z",
                  .seed = 5,
                  .outcome = GameOutcome::Won,
                  .level = 5,
                  .turns = 296,
                  .decline = 295,
                  .end = "rescued the grandchildren",
                  .recording = "games/" + stem + "5.rec"},
         "THE END"},
        {"died", DIED, 0, FilingReason::Ended,
         PastGame{.date = "2026-12-17T00:33:34Z",
                  .seed = 15,
                  .outcome = GameOutcome::Died,
                  .level = 3,
                  .turns = 164,
                  .decline = 163,
                  .end = "killed by a troll",
                  .recording = "games/" + stem + "15.rec"},
         "GAME OVER"},
        {"abandoned", DIED, 60, FilingReason::Abandoned,
         PastGame{.date = "2026-12-17T00:33:34Z",
                  .seed = 15,
                  .outcome = GameOutcome::Abandoned,
                  .level = 1,
                  .turns = 39,
                  .decline = 38,
                  .end = "abandoned",
                  .recording = "games/" + stem + "15.rec"},
         "  +5 sword [6-15] (held)"},
        {"ended early", DIED, 60, FilingReason::Ended,
         PastGame{.date = "2026-12-17T00:33:34Z",
                  .seed = 15,
                  .outcome = GameOutcome::Unfinished,
                  .level = 1,
                  .turns = 39,
                  .decline = 38,
                  .end = "the recording stops before the game ends",
                  .recording = "games/" + stem + "15.rec"},
         "Outcome:    unfinished, the recording stops before the game ends"},
        {"other rules", DIED, 0, FilingReason::OtherRules,
         PastGame{.date = "2026-12-17T00:33:34Z",
                  .seed = 15,
                  .outcome = GameOutcome::Unfinished,
                  .level = std::nullopt,
                  .turns = std::nullopt,
                  .decline = std::nullopt,
                  .end = "played under other rules, so it cannot be replayed here",
                  .recording = "games/" + stem + "15.rec"},
         "Seed:       15"},
    };
    for (const FinishedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path savePath = folder.path() / "game.rec";
        const std::string recording =
            c.lines == 0 ? fileText(c.recording) : firstLines(c.recording, c.lines);
        writeFile(savePath, recording);
        fs::last_write_time(savePath, WRITTEN);

        const FilingResult result = fileGame(folder.path(), savePath, c.reason);

        EXPECT_EQ(result.error, "");
        EXPECT_FALSE(fs::exists(savePath));
        const fs::path filed = folder.path() / c.expected.recording;
        EXPECT_EQ(result.filedRecording, filed.string());
        EXPECT_EQ(fileText(filed), recording);
        const PastGamesRead read = readPastGames(folder.path() / HISTORY_FILE_NAME);
        EXPECT_TRUE(read.warnings.empty());
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(read.games[0], c.expected);
        const std::string account = fileText(fs::path(filed).replace_extension(".txt"));
        EXPECT_NE(account.find("\n" + std::string(c.accountLine)), std::string::npos) << account;
        EXPECT_EQ(taskCount(), 0);
    }
}

} // namespace
