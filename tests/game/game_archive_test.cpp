/*
 * Tests filing a game: fileGame puts the save's recording under games/ with a name built from its
 * start time and seed, writes a .txt account beside it, appends one line to the history file and
 * removes the save. The fixture gives each test a scratch player folder and a save stamped with a
 * fixed write time; that time names the filing when the recording carries no start. Further tests
 * kill or fail each filing step and check that finishFiling, or a second fileGame, completes the
 * filing exactly once. They also check that links are never written through, that the player's
 * console, random generator and message observer come back whole, and that the history listing
 * sorts the games and marks recordings that are gone.
 */
#include "game/game_archive.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/rules_version.h"
#include "core/task.h"
#include "game/process_records.h"
#include "records/past_games_file.h"
#include "support/past_game_print.h"
#include "support/scratch_folder.h"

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
    // Keeps at most count lines, each given back its newline, so a file shorter than count comes
    // back whole.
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
        // Every save in a test has the same name, so a second call rewrites it. The write time is
        // set after writing, because the write itself stamps the current time, and the filed names
        // here depend on WRITTEN.
        const fs::path path = folder_.path() / "game.rec";
        writeFile(path, text);
        fs::last_write_time(path, WRITTEN);
        return path;
    }
    [[nodiscard]] fs::path player() const { return folder_.path(); }
    [[nodiscard]] std::vector<PastGame> history() const {
        // Any warning from reading the history fails the test, so every line fileGame appends must
        // read back cleanly.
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
    // The recordings here carry no start time, so the stem is WRITTEN's moment: the date, then
    // 003334 for 00:33:34.
    const std::string stem = "2026-12-17-003334-seed-";
    // The reason matters only where the recording does not settle the outcome. The same 60-line
    // cut is "abandoned" when filed as abandoned but "unfinished" when filed as ended. Under other
    // rules the game is not replayed, so level, turns and decline are all empty.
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
                  .level = 2,
                  .turns = 38,
                  .decline = 37,
                  .end = "abandoned",
                  .recording = "games/" + stem + "15.rec"},
         "  +5 sword [6-15] (held)"},
        {"ended early", DIED, 60, FilingReason::Ended,
         PastGame{.date = "2026-12-17T00:33:34Z",
                  .seed = 15,
                  .outcome = GameOutcome::Unfinished,
                  .level = 2,
                  .turns = 38,
                  .decline = 37,
                  .end = "the recording stops before the game ends",
                  .recording = "games/" + stem + "15.rec"},
         "Outcome:     unfinished, the recording stops before the game ends"},
        {"other rules", DIED, 0, FilingReason::OtherRules,
         PastGame{.date = "2026-12-17T00:33:34Z",
                  .seed = 15,
                  .outcome = GameOutcome::Unfinished,
                  .level = std::nullopt,
                  .turns = std::nullopt,
                  .decline = std::nullopt,
                  .end = "played under other rules, so it cannot be replayed here",
                  .recording = "games/" + stem + "15.rec"},
         "Seed:        15"},
    };
    for (const FinishedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path savePath = folder.path() / "game.rec";
        // A line count of 0 files the whole recording; any other count files just that many first
        // lines, a game left part way.
        const std::string recording =
            c.lines == 0 ? fileText(c.recording) : firstLines(c.recording, c.lines);
        writeFile(savePath, recording);
        fs::last_write_time(savePath, WRITTEN);

        const FilingResult result = fileGame(folder.path(), savePath, c.reason);

        EXPECT_EQ(result.error, "");
        // After filing, the save is gone and the filed recording holds exactly the save's text.
        EXPECT_FALSE(fs::exists(savePath));
        const fs::path filed = folder.path() / c.expected.recording;
        EXPECT_EQ(result.filedRecording, filed.string());
        EXPECT_EQ(fileText(filed), recording);
        const PastGamesRead read = readPastGames(folder.path() / HISTORY_FILE_NAME);
        EXPECT_TRUE(read.warnings.empty());
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(read.games[0], c.expected);
        // The account takes the filed recording's path with .txt in place of .rec. Each case names
        // one line the account must hold, searched for after a newline so that it starts a line.
        const std::string account = fileText(fs::path(filed).replace_extension(".txt"));
        // Appended: GCC 12 takes "literal" + string for an overlapping copy in Release.
        EXPECT_NE(account.find(std::string("\n") + c.accountLine), std::string::npos) << account;
        // Filing must leave the task stack as it found it, which is empty here.
        EXPECT_EQ(taskCount(), 0);
    }
}

TEST_F(GameArchive, CountsTheTurnsBegunTheOneWaitingForAKeyIncluded) {
    // Into the game, then two rests: the third turn waits for its key.
    const std::string recording = firstLines(WON, 4) + "5\n5\n";

    const FilingResult result = fileGame(player(), save(recording), FilingReason::Abandoned);

    ASSERT_EQ(result.error, "");
    ASSERT_EQ(history().size(), 1u);
    // The turn waiting for its key is counted: 3 turns begun with a decline of 2, although only
    // two rests were played out.
    EXPECT_EQ(history()[0].turns, 3);
    EXPECT_EQ(history()[0].decline, 2);
    const std::string account = fileText(fs::path(result.filedRecording).replace_extension(".txt"));
    EXPECT_NE(account.find("\nTurns begun: 3\n"), std::string::npos) << account;
}

TEST_F(GameArchive, ARecordingThatSaysWhenItBeganIsNamedAfterThat) {
    std::string keys = fileText(DIED);
    // Erases up to and including the second newline. The first find ends line one, the second find
    // starts one past it and ends line two, and the +1 starts line three, so the first two lines
    // go and the keys are kept as they are.
    keys.erase(0, keys.find("\n", keys.find("\n") + 1) + 1);
    // The current RULES_VERSION lets the game be replayed, so its end ("killed by a troll") is
    // known.
    const std::string recording = "marrowdeep recording 2\nrules " + std::to_string(RULES_VERSION) +
                                  "\nstarted 2026-12-01T08:09:10Z\nseed 15\n" + keys;

    const FilingResult result = fileGame(player(), save(recording), FilingReason::Ended);

    EXPECT_EQ(result.error, "");
    // The started line names both the file (080910 for 08:09:10) and the history date. Ended still
    // comes from the save's write time.
    const fs::path filed = player() / "games" / "2026-12-01-080910-seed-15.rec";
    EXPECT_EQ(result.filedRecording, filed.string());
    EXPECT_EQ(fileText(filed), recording);
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0].date, "2026-12-01T08:09:10Z");
    EXPECT_EQ(history()[0].end, "killed by a troll");
    const std::string account = fileText(fs::path(filed).replace_extension(".txt"));
    EXPECT_NE(account.find(
                  "\nStarted:     2026-12-01 08:09:10 UTC\nEnded:       2026-12-17 00:33:34 UTC\n"),
              std::string::npos)
        << account;
}

TEST_F(GameArchive, NeverWritesOverAFile) {
    const fs::path games = player() / "games";
    fs::create_directories(games);
    const std::string stem = "2026-12-17-003334-seed-15";
    // An earlier .rec under the plain stem and an .txt under -2 each block their suffix for both
    // files. The first suffix free for both .rec and .txt is -3.
    writeFile(games / (stem + ".rec"), "a recording filed before\n");
    writeFile(games / (stem + "-2.txt"), "an account filed before\n");

    const FilingResult result = fileGame(player(), save(fileText(DIED)), FilingReason::Ended);

    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.filedRecording, (games / (stem + "-3.rec")).string());
    EXPECT_EQ(fileText(games / (stem + "-3.rec")), fileText(DIED));
    EXPECT_TRUE(fs::exists(games / (stem + "-3.txt")));
    // Both earlier files keep their own text.
    EXPECT_EQ(fileText(games / (stem + ".rec")), "a recording filed before\n");
    EXPECT_EQ(fileText(games / (stem + "-2.txt")), "an account filed before\n");
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0].recording, "games/" + stem + "-3.rec");
}

TEST_F(GameArchive, HistoryIsOnlyAppendedTo) {
    ASSERT_EQ(fileGame(player(), save(fileText(DIED)), FilingReason::Ended).error, "");
    const std::string before = fileText(player() / HISTORY_FILE_NAME);

    ASSERT_EQ(fileGame(player(), save(fileText(WON)), FilingReason::Ended).error, "");

    const std::string after = fileText(player() / HISTORY_FILE_NAME);
    // The history before the second filing must be an exact prefix of the history after it. Lines
    // are only appended, never rewritten or reordered, so the older game stays first even though a
    // win ranks above a death.
    EXPECT_EQ(after.substr(0, before.size()), before);
    ASSERT_EQ(history().size(), 2u);
    EXPECT_EQ(history()[0].outcome, GameOutcome::Died);
    EXPECT_EQ(history()[1].outcome, GameOutcome::Won);
}

TEST_F(GameArchive, LeavesWhatIsNoRecordingWhereItIs) {
    struct Case {
        const char* name;
        // make prepares the path to file inside a fresh folder and returns it.
        std::function<fs::path(const fs::path&)> make;
        const char* error;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& folder) { return folder / "gone.rec"; }, "cannot open"},
        {"a folder",
         [](const fs::path& folder) {
             fs::create_directory(folder / "game.rec");
             return folder / "game.rec";
         },
         "it is a folder"},
        {"not a recording",
         [](const fs::path& folder) {
             writeFile(folder / "game.rec", "dear diary\n");
             return folder / "game.rec";
         },
         "is not a recording's header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path path = c.make(folder.path());
        // This is read before filing so the test can check afterwards that the path is left
        // exactly as it was.
        const std::string before = fileText(path);

        const FilingResult result = fileGame(folder.path(), path, FilingReason::Abandoned);

        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_EQ(result.filedRecording, "");
        EXPECT_EQ(fileText(path), before);
        // A refused save creates neither games/ nor the history file.
        EXPECT_FALSE(fs::exists(folder.path() / "games"));
        EXPECT_FALSE(fs::exists(folder.path() / HISTORY_FILE_NAME));
    }
}

// What the player's folder holds after a filing: the recordings in games/
// (never a half-made one), whether each has its account, and the history.
struct Filed {
    std::vector<std::string> recordings;
    // Starts true and stays true only while every .rec found has a regular .txt beside it. It is
    // therefore true when games/ is empty or missing.
    bool accounts = true;
    std::vector<std::string> historyLines;
};
[[nodiscard]] Filed filedIn(const fs::path& player) {
    Filed filed;
    // Given an error code, a missing games/ gives an empty listing instead of throwing.
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(player / "games", none)) {
        const std::string name = entry.path().filename().string();
        // A .part file is a half-made one, and any left behind fails the test.
        EXPECT_FALSE(name.ends_with(".part")) << name;
        // A symbolic link under a .rec name does not count as a filed recording.
        if (name.ends_with(".rec") && !entry.is_symlink()) {
            filed.recordings.push_back(name);
            filed.accounts = filed.accounts &&
                             fs::is_regular_file(fs::path(entry.path()).replace_extension(".txt"));
        }
    }
    for (const PastGame& game : readPastGames(player / HISTORY_FILE_NAME).games) {
        filed.historyLines.push_back(game.recording);
    }
    return filed;
}

// A filing killed at any step, or whose step fails, leaves the save where it
// was until everything else is on the disk; the next start (finishFiling,
// then fileGame for a game not filed at all) ends with the game filed once,
// with its account and one history line, and no save left to play on.
TEST_F(GameArchive, AFilingKilledOrFailedAtAnyStepIsFinishedOnceByTheNextStart) {
    struct Case {
        const char* what;
        FilingStep step;
        // 0: the process is killed there; else the step fails with it.
        int fault;
        // The hard link fails with this first, so that a copy is made.
        int linkRefused;
    };
    // Each step is killed once, and each way a step can fail is tried. Killing at CopyRecording
    // needs linkRefused, because the copy step is reached only once the link has been refused.
    const Case cases[] = {
        {"killed as it links", FilingStep::ClaimName, 0, 0},
        {"killed as it copies", FilingStep::CopyRecording, 0, EXDEV},
        {"killed writing the account", FilingStep::WriteAccount, 0, 0},
        {"killed appending to the history", FilingStep::AppendHistory, 0, 0},
        {"killed syncing the folders", FilingStep::SyncFolders, 0, 0},
        {"killed removing the save", FilingStep::RemoveSave, 0, 0},
        {"linking to another disk", FilingStep::ClaimName, EXDEV, 0},
        {"linking refused", FilingStep::ClaimName, EPERM, 0},
        {"linking on a full disk", FilingStep::ClaimName, ENOSPC, 0},
        {"copying to a full disk", FilingStep::CopyRecording, ENOSPC, EXDEV},
        {"the account on a full disk", FilingStep::WriteAccount, ENOSPC, 0},
        {"the account failing", FilingStep::WriteAccount, EIO, 0},
        {"the history on a full disk", FilingStep::AppendHistory, ENOSPC, 0},
        {"the history failing", FilingStep::AppendHistory, EIO, 0},
        {"the sync failing", FilingStep::SyncFolders, EIO, 0},
        {"the save cannot be removed", FilingStep::RemoveSave, EPERM, 0},
    };
    // Forty lines of the game, filed as ended.
    const std::string recording = firstLines(DIED, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const fs::path savePath = folder.path() / "game.rec";
        writeFile(savePath, recording);
        fs::last_write_time(savePath, WRITTEN);
        // The hook is asked at each step. A nonzero return makes that step fail with that errno,
        // and SIGKILL ends the process there with no cleanup. At ClaimName, linkRefused is
        // returned before the case's own step is considered; c is captured by value because the
        // hook outlives this iteration.
        filingFaults() = [c](FilingStep step) {
            if (step == FilingStep::ClaimName && c.linkRefused != 0) {
                return c.linkRefused;
            }
            if (step != c.step) {
                return 0;
            }
            if (c.fault == 0) {
                std::raise(SIGKILL);
            }
            return c.fault;
        };
        if (c.fault == 0) {
            // A kill must happen in a child process so that the test process survives to inspect
            // the folder. The child inherits the scratch folder and the hook.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                (void)fileGame(folder.path(), savePath, FilingReason::Ended);
                // _exit ends the child without running destructors or exit handlers. Reaching it
                // at all means the hook never fired, which the parent reports.
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the step was never reached";
        } else {
            const FilingResult failed = fileGame(folder.path(), savePath, FilingReason::Ended);
            // A link refused with EXDEV or EPERM falls back to a copy, and the filing succeeds.
            // ENOSPC at the link, or a failure at any later step, returns an error.
            const bool copied = c.step == FilingStep::ClaimName && c.fault != ENOSPC;
            EXPECT_EQ(failed.error.empty(), copied) << failed.error;
        }
        // The hook is cleared so that the next start runs with no faults.
        filingFaults() = nullptr;
        // No file named after the save ever appears inside games/.
        ASSERT_EQ(fileText(folder.path() / "games" / "game.rec"), "") << "nothing stray";

        // The next start.
        if (fs::exists(savePath)) {
            // The check below requires finishFiling to give a result exactly when a recording
            // already sits in games/; it then completes that filing. Otherwise nothing was
            // claimed, and the game is filed afresh.
            std::optional<FilingResult> finished = finishFiling(folder.path(), savePath);
            const Filed before = filedIn(folder.path());
            EXPECT_EQ(finished.has_value(), !before.recordings.empty())
                << "a save in games/ already is never played on";
            if (!finished) {
                finished = fileGame(folder.path(), savePath, FilingReason::Ended);
            }
            EXPECT_EQ(finished->error, "");
        }
        // Wherever the first attempt stopped, the end is the same: one recording under WRITTEN's
        // name, its account, one history line and no save left.
        EXPECT_FALSE(fs::exists(savePath));
        const Filed after = filedIn(folder.path());
        const std::string name = "2026-12-17-003334-seed-15.rec";
        EXPECT_EQ(after.recordings, std::vector<std::string>{name});
        EXPECT_TRUE(after.accounts);
        EXPECT_EQ(after.historyLines, std::vector<std::string>{"games/" + name});
        EXPECT_EQ(fileText(folder.path() / "games" / name), recording);
    }
}

// Nothing in games/ or in place of the history is written through: a link
// there, dangling or not, is never followed.
TEST_F(GameArchive, NeverWritesThroughALink) {
    const std::string stem = "2026-12-17-003334-seed-15";
    struct Case {
        const char* what;
        const char* name;
        bool toMine;
        const char* filedAs;
    };
    // A link on the plain stem's .rec or .txt pushes the filing to -2, leaving the link alone. A
    // link in place of the history is moved aside, and a real history file is made in its place.
    const Case cases[] = {
        {"a recording's name links to nothing", "games/2026-12-17-003334-seed-15.rec", false, "-2"},
        {"an account's name links to nothing", "games/2026-12-17-003334-seed-15.txt", false, "-2"},
        {"an account's name links to a file of the player's", "games/2026-12-17-003334-seed-15.txt",
         true, "-2"},
        {"the history links to a file of the player's", "history.txt", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const fs::path player = folder.path() / "player";
        const fs::path mine = folder.path() / "mine.txt";
        fs::create_directories(player / "games");
        writeFile(mine, "the player's own\n");
        // The link points either to the player's own file or to a target that does not exist.
        fs::create_symlink(c.toMine ? mine : folder.path() / "nowhere.txt", player / c.name);
        const fs::path savePath = player / "game.rec";
        writeFile(savePath, fileText(DIED));
        fs::last_write_time(savePath, WRITTEN);

        const FilingResult result = fileGame(player, savePath, FilingReason::Ended);

        EXPECT_EQ(result.error, "");
        // The link's target keeps its text, and no file is created at a dangling target.
        EXPECT_EQ(fileText(mine), "the player's own\n");
        EXPECT_FALSE(fs::exists(folder.path() / "nowhere.txt"));
        // Links inside games/ stay where they are; only the history link is replaced.
        EXPECT_TRUE(fs::is_symlink(player / c.name) || std::string(c.name) == "history.txt");
        const std::string filed = "games/" + stem + c.filedAs + ".rec";
        EXPECT_EQ(result.filedRecording, (player / filed).string());
        const Filed after = filedIn(player);
        EXPECT_TRUE(after.accounts);
        EXPECT_EQ(after.historyLines, std::vector<std::string>{filed});
        if (std::string(c.name) == "history.txt") {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(player / "history.txt")));
            // The note names the moved-aside link. The name goes on past "not-ours-", and that
            // part is not checked here.
            EXPECT_NE(result.notes.find("history.txt was a symbolic link, moved aside as " +
                                        (player / "history.txt.not-ours-").string()),
                      std::string::npos)
                << result.notes;
        }
    }
}

TEST_F(GameArchive, ToldWhetherARecordingHasEnded) {
    const struct {
        const char* name;
        std::string text;
        bool ended;
    } cases[] = {
        {"THE END", fileText(WON), true},
        {"GAME OVER", fileText(DIED), true},
        {"still playing", firstLines(DIED, 60), false},
        // The death is on the screen, but not yet read: the game goes on.
        {"at the death's prompt", firstLines(DIED, 236 - 1), false},
        {"no recording", "dear diary\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a whole recording reaching THE END or GAME OVER counts as ended; a cut recording or
        // text that is no recording does not.
        EXPECT_EQ(recordingHasEnded(save(c.text)), c.ended);
    }
}

TEST_F(GameArchive, GivesBackTheWindowsConsoleAndTheRunRecordWhole) {
    // The console gets one line of the window's own text, which must survive the replay.
    allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
    putText(0, 0, "the window's last frame", DEFAULT_COLOURS);
    seedRandom(77);
    (void)randomBelow(1000);
    const int secondDraw = randomBelow(1000);
    // Reseeding with 77 and drawing once leaves the generator just before secondDraw, so the next
    // draw after filing must equal it.
    seedRandom(77);
    (void)randomBelow(1000);
    // The message is posted before the observer is set, so the observer should hear only this
    // message, once its task runs.
    postMessage("the game's own message");
    std::vector<std::string> heard;
    setMessageObserver([&heard](const std::string& text) { heard.push_back(text); });

    // Filing replays the recording, yet the console row, generator, task stack and observer are
    // expected back as they were.
    ASSERT_EQ(fileGame(player(), save(fileText(WON)), FilingReason::Ended).error, "");

    EXPECT_EQ(consoleRowText(0).substr(0, 23), "the window's last frame");
    EXPECT_EQ(randomBelow(1000), secondDraw) << "the generator goes on where it was";
    // The one task left is the message posted before filing; running it is what the observer
    // hears.
    ASSERT_EQ(taskCount(), 1);
    runTopTask(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"the game's own message"})
        << "the observer is back, and heard nothing of the replay";
    resetProcessRecords();
}

// Of the fixture's games, only the recordings of seed 5's and of the first of
// seed 15's are left in games/.
TEST(History, ListsThePastGamesBestFirstAndSkipsADamagedLine) {
    // A history file in the test data, with a games/ folder holding only some of the recordings.
    const fs::path folder = sourceFile("tests/game/data/history");
    std::ostringstream warnings;

    const std::string text = historyText(folder, warnings);

    // In this table, won games come first (the fewer turns ahead), then the deaths (the deeper
    // level ahead), then abandoned and unfinished. A "-" marks a value not known, and "(gone)"
    // marks a recording no longer in games/.
    const std::string table =
        "Past games, best first:\n"
        "\n"
        "date (UTC)        seed  outcome     level  turns begun  decline  recording\n"
        "2026-12-17 00:20     5  won             5          296      295  "
        "games/2026-12-17-002000-seed-5.rec\n"
        "2026-12-16 22:00    10  won             5          484      442  "
        "games/2026-12-16-220000-seed-10.rec (gone)\n"
        "2026-12-16 21:00     9  died            5          461      379  "
        "games/2026-12-16-210000-seed-9.rec (gone)\n"
        "2026-12-17 00:40    15  died            3          164      163  "
        "games/2026-12-17-004000-seed-15.rec\n"
        "2026-12-17 00:45    15  abandoned       2           38       37  "
        "games/2026-12-17-004500-seed-15.rec (gone)\n"
        "2026-12-17 00:50  4242  unfinished      -            -        -  "
        "games/2026-12-17-005000-seed-4242.rec (gone)\n"
        "\n";
    EXPECT_EQ(text.substr(0, table.size()), table);
    // The replay hint names seed 5's recording, the first row whose file is still present.
    EXPECT_NE(text.find("marrowdeep --replay " +
                        (folder / "games/2026-12-17-002000-seed-5.rec").string()),
              std::string::npos)
        << text;
    EXPECT_EQ(warnings.str(), "marrowdeep: history.txt line 5: the turns 'many' is not a number or "
                              "'-'; skipped\n");
}

// A recording deleted by hand is never offered for a replay.
TEST(History, OffersToReplayOnlyARecordingStillThere) {
    const ScratchFolder folder;
    fs::create_directories(folder.path() / "games");
    const PastGame died{.date = "2026-12-17T00:40:00Z",
                        .seed = 15,
                        .outcome = GameOutcome::Died,
                        .level = 3,
                        .turns = 164,
                        .decline = 163,
                        .end = "killed by a troll",
                        .recording = "games/died.rec"};
    PastGame won = died;
    won.outcome = GameOutcome::Won;
    won.recording = "games/won.rec";
    // Both games are appended while neither recording file exists.
    ASSERT_EQ(appendPastGame(folder.path() / HISTORY_FILE_NAME, died), "");
    ASSERT_EQ(appendPastGame(folder.path() / HISTORY_FILE_NAME, won), "");
    std::ostringstream warnings;

    // With no recording on disk, no replay is offered at all.
    EXPECT_NE(historyText(folder.path(), warnings).find("None of their recordings is left in"),
              std::string::npos);

    // Once died.rec exists it is the one offered, even though the won game is listed above it.
    writeFile(folder.path() / "games" / "died.rec", "kept\n");
    const std::string text = historyText(folder.path(), warnings);
    EXPECT_NE(text.find("games/won.rec (gone)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("the first still there for instance:\n\n    marrowdeep --replay " +
                        (folder.path() / "games" / "died.rec").string() + "\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(warnings.str(), "");
}

TEST(History, WithNoGamesSaysSo) {
    const ScratchFolder folder;
    std::ostringstream warnings;

    // An empty folder has no history file, and gives this text with no warning.
    EXPECT_EQ(historyText(folder.path(), warnings),
              "No past games yet: a game is listed here once it is over, or once it is\n"
              "started over with --new.\n");
    EXPECT_EQ(warnings.str(), "");
}

} // namespace
