/*
 * Checks the past-games listing. sortBestFirst ranks PastGame records in place. pastGamesTable
 * renders a list, with the player's folder, as a text table followed by a replay command for its
 * first row, or as one sentence when the list is empty. The helper game fills every field the
 * ranking ignores with fixed values, so each record's recording name serves as the label the
 * checks read back.
 */
#include "records/past_games_table.h"

#include <gtest/gtest.h>

namespace {

// Seed, date, decline and end are the same in every record it builds, so only outcome, level and
// turns tell two records apart for the sort.
[[nodiscard]] PastGame game(const char* recording, GameOutcome outcome, std::optional<long> level,
                            std::optional<long> turns) {
    return {.date = "2026-12-17T00:33:34Z",
            .seed = 7,
            .outcome = outcome,
            .level = level,
            .turns = turns,
            .decline = 10,
            .end = "",
            .recording = recording};
}

TEST(PastGamesTable, BestFirst) {
    using enum GameOutcome;
    // In the order they were filed.
    std::vector<PastGame> games{
        game("died deep, short", Died, 5, 200),
        game("unknown", Unfinished, std::nullopt, std::nullopt),
        game("won slowly", Won, 5, 900),
        game("abandoned shallow", Abandoned, 1, 30),
        game("died deep, long", Died, 5, 400),
        game("won fast", Won, 5, 300),
        game("died deep, long, later", Died, 5, 400),
        game("died on 3", Died, 3, 999),
    };

    // The expected order, traced: Won before Died before Abandoned before Unfinished. Among wins,
    // fewer turns come first (300 before 900). Among deaths, the deeper level comes first, so
    // level 3 with 999 turns follows level 5 with 200; at equal level, more turns come first (400
    // before 200). The two identical deaths keep the order they were filed in, so the sort has to
    // be stable.
    sortBestFirst(games);

    // Comparing the names as one vector makes a failure print the whole order, not just the first
    // wrong place.
    std::vector<std::string> order;
    for (const PastGame& past : games) {
        order.push_back(past.recording);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"won fast", "won slowly", "died deep, long",
                                               "died deep, long, later", "died deep, short",
                                               "died on 3", "abandoned shallow", "unknown"}));
}

TEST(PastGamesTable, ColumnsAndTheCommandThatReplaysTheBest) {
    const std::vector<PastGame> games{
        {.date = "2026-12-17T00:33:34Z",
         .seed = 5,
         .outcome = GameOutcome::Won,
         .level = 5,
         .turns = 296,
         .decline = 295,
         .end = "rescued the grandchildren",
         .recording = "games/2026-12-17-003334-seed-5.rec"},
        {.date = "2026-12-18T10:02:59Z",
         .seed = 4294967295u,
         .outcome = GameOutcome::Unfinished,
         .level = std::nullopt,
         .turns = std::nullopt,
         .decline = std::nullopt,
         .end = "played under other rules, so it cannot be replayed here",
         .recording = "games/2026-12-18-100259-seed-4294967295.rec"},
        // The game of the day it began on.
        {.date = "2026-12-17T23:59:59Z",
         .seed = 2487047172u,
         .outcome = GameOutcome::Abandoned,
         .level = 1,
         .turns = 3,
         .decline = 0,
         .end = "abandoned",
         .recording = "games/daily.rec"},
        // The same seed begun the next day is no daily game.
        {.date = "2026-12-18T00:00:00Z",
         .seed = 2487047172u,
         .outcome = GameOutcome::Abandoned,
         .level = 1,
         .turns = 2,
         .decline = 0,
         .end = "abandoned",
         .recording = "games/late.rec"},
    };

    // Rows keep the order of the list given, which here is not the sortBestFirst order, since the
    // unfinished game comes before the abandoned ones. Times are cut to the minute, with the T and
    // the seconds dropped, and absent values print as a dash. Of the two games sharing a seed,
    // only the one started before midnight UTC is marked daily, so the mark depends on the start's
    // day as well as the seed.
    EXPECT_EQ(
        pastGamesTable(games, "/home/ann/.local/share/marrowdeep"),
        "Past games, best first:\n"
        "\n"
        "date (UTC)                    seed  outcome     level  turns begun  decline  recording\n"
        "2026-12-17 00:33                 5  won             5          296      295  "
        "games/2026-12-17-003334-seed-5.rec\n"
        "2026-12-18 10:02        4294967295  unfinished      -            -        -  "
        "games/2026-12-18-100259-seed-4294967295.rec\n"
        "2026-12-17 23:59  2487047172 daily  abandoned       1            3        0  "
        "games/daily.rec\n"
        "2026-12-18 00:00        2487047172  abandoned       1            2        0  "
        "games/late.rec\n"
        "\n"
        "The recordings are in /home/ann/.local/share/marrowdeep/games; watch one again "
        "with --replay\n"
        "(add --at end to open it on how it ended), the first for instance:\n"
        "\n"
        "    marrowdeep --replay "
        "/home/ann/.local/share/marrowdeep/games/2026-12-17-003334-seed-5.rec\n");
}

// A folder holding a space and an apostrophe forces single quotes, and the apostrophe becomes '\''
// (close, escaped quote, reopen). The trailing slash on the folder still leaves a single slash
// before games/.
TEST(PastGamesTable, TheReplayCommandIsQuotedForTheShellWhereItMustBe) {
    const std::vector<PastGame> games{game("games/a.rec", GameOutcome::Died, 1, 1)};

    const std::string text = pastGamesTable(games, "/home/Ann O'Neil/data/marrowdeep/");

    EXPECT_NE(
        text.find("    marrowdeep --replay '/home/Ann O'\\''Neil/data/marrowdeep/games/a.rec'\n"),
        std::string::npos)
        << text;
}

// An empty list gives neither heading nor replay command.
TEST(PastGamesTable, NoGamesIsASentence) {
    EXPECT_EQ(pastGamesTable({}, "/home/ann/.local/share/marrowdeep"),
              "No past games yet: a game is listed here once it is over, or once it is\n"
              "started over with --new.\n");
}

} // namespace
