/*
 * Checks the one-line text form of a past game. pastGameLine writes eight tab-separated fields,
 * and parsePastGameLine reads them back into the same PastGame. A bad line gives an empty game and
 * an error saying why. Level, turns and decline that are absent are written as "-".
 */
#include "records/past_game.h"

#include <gtest/gtest.h>

#include "support/past_game_print.h"

namespace {

const PastGame WON{.date = "2026-12-17T00:33:34Z",
                   .seed = 4242,
                   .outcome = GameOutcome::Won,
                   .level = 5,
                   .turns = 296,
                   .decline = 295,
                   .end = "rescued the grandchildren",
                   .recording = "games/2026-12-17-003334-seed-4242.rec"};

TEST(PastGame, LinesReadBackAsTheGamesTheyWereWrittenFor) {
    // Absent level, turns and decline, an unfinished outcome and a long end text.
    PastGame unknown = WON;
    unknown.outcome = GameOutcome::Unfinished;
    unknown.level.reset();
    unknown.turns.reset();
    unknown.decline.reset();
    unknown.end = "played under other rules, so it cannot be replayed here";
    PastGame extremes = WON;
    // The largest 32-bit unsigned seed, zero counts and an empty end text, which leaves two tabs
    // side by side.
    extremes.seed = 4294967295u;
    extremes.outcome = GameOutcome::Abandoned;
    extremes.level = 1;
    extremes.turns = 0;
    extremes.decline = 0;
    extremes.end = "";
    const struct {
        PastGame game;
        const char* line;
    } cases[] = {
        {WON, "2026-12-17T00:33:34Z\t4242\twon\t5\t296\t295\trescued the "
              "grandchildren\tgames/2026-12-17-003334-seed-4242.rec"},
        {unknown, "2026-12-17T00:33:34Z\t4242\tunfinished\t-\t-\t-\tplayed under other rules, so "
                  "it cannot be replayed here\tgames/2026-12-17-003334-seed-4242.rec"},
        {extremes, "2026-12-17T00:33:34Z\t4294967295\tabandoned\t1\t0\t0\t\tgames/"
                   "2026-12-17-003334-seed-4242.rec"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pastGameLine(c.game), c.line);
        const PastGameParse parsed = parsePastGameLine(c.line);
        EXPECT_EQ(parsed.error, "");
        // Reading a written line must give back a game equal to the one written.
        EXPECT_EQ(parsed.game, c.game);
    }
}

TEST(PastGame, TabsAndLineEndsInATextCannotBreakTheLine) {
    PastGame game = WON;
    // Tabs, a newline and a carriage return in text fields each become a space, so the line keeps
    // its eight fields.
    game.end = "killed\tby a\ntroll\r";
    game.recording = "games/a\tb.rec";

    const PastGameParse parsed = parsePastGameLine(pastGameLine(game));

    ASSERT_TRUE(parsed.game) << parsed.error;
    EXPECT_EQ(parsed.game->end, "killed by a troll ");
    EXPECT_EQ(parsed.game->recording, "games/a b.rec");
}

TEST(PastGame, ADamagedLineIsRefusedSayingWhy) {
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"", "1 fields where a game has 8"},
        {"2026-12-17T00:33:34Z\t4242\twon\t5\t296\t295\trescued", "7 fields where a game has 8"},
        {"2026-12-17T00:33:34Z\t4242\twon\t5\t296\t295\trescued\tgames/a.rec\textra",
         "9 fields where a game has 8"},
        {"2026-12-17 00:33:34\t4242\twon\t5\t296\t295\trescued\tgames/a.rec",
         "'2026-12-17 00:33:34' is not a date"},
        {"2026-12-17T00:33:34Z\t-1\twon\t5\t296\t295\trescued\tgames/a.rec", "'-1' is not a seed"},
        {"2026-12-17T00:33:34Z\t4242\tWON\t5\t296\t295\trescued\tgames/a.rec",
         "'WON' is not an outcome"},
        {"2026-12-17T00:33:34Z\t4242\twon\tfive\t296\t295\trescued\tgames/a.rec",
         "the level 'five' is not a number"},
        {"2026-12-17T00:33:34Z\t4242\twon\t5\t\t295\trescued\tgames/a.rec",
         "the turns '' is not a number"},
        {"2026-12-17T00:33:34Z\t4242\twon\t5\t296\t99999999999\trescued\tgames/a.rec",
         "the decline '99999999999' is not a number"},
        {"2026-12-17T00:33:34Z\t4242\twon\t5\t296\t295\trescued\t",
         "the recording's name is missing"},
    };
    for (const auto& c : cases) {
        const PastGameParse parsed = parsePastGameLine(c.line);
        EXPECT_FALSE(parsed.game) << c.line;
        EXPECT_NE(parsed.error.find(c.why), std::string::npos) << c.line << ": " << parsed.error;
    }
}

} // namespace
