/*
 * Tests the text written for a finished game. It covers the phrase naming what killed the player,
 * chosen from the killer's kind and the kind of damage, and the whole account laid out as
 * labelled, aligned lines. The cases cover monsters, the player's own fire and disintegration, a
 * death with no killer, a game that cannot be replayed and has no start time, and a long message
 * list cut down to its tail.
 */
#include "game/game_account.h"

#include <gtest/gtest.h>

namespace {

TEST(GameAccount, NamesWhatKilledThePlayer) {
    const struct {
        std::optional<int> killerKind;
        DamageKind damageKind;
        const char* cause;
    } cases[] = {
        {TROLL_KIND, DamageKind::Ordinary, "killed by a troll"},
        {GIANT_ANT_KIND, DamageKind::Ordinary, "killed by a giant ant"},
        {DRAGON_KIND, DamageKind::Fire, "burned to death by a dragon"},
        {PLAYER_KIND, DamageKind::Fire, "burned by his own wand of fire"},
        {PLAYER_KIND, DamageKind::Disintegration, "disintegrated by his own staff"},
        {std::nullopt, DamageKind::Ordinary, "killed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deathCauseText(PlayerDeath{
                      .killerKind = c.killerKind, .damageKind = c.damageKind, .carried = {}}),
                  c.cause);
    }
    // A death with no killer and no recorded death at all both read as the plain "killed".
    EXPECT_EQ(deathCauseText(std::nullopt), "killed");
}

TEST(GameAccount, AGameThatCouldNotBeReplayedTellsWhatIsKnown) {
    // This shows the rules for the account. An empty start time reads "not recorded". The end time
    // is shown with a space between date and time and " UTC" in place of the T and Z. The outcome
    // word is followed by the end text after a comma. With no summary, the account stops after the
    // recording line.
    const AccountFacts facts{.seed = 4242,
                             .started = "",
                             .ended = "2026-12-17T00:33:34Z",
                             .outcome = GameOutcome::Unfinished,
                             .end = "played under other rules, so it cannot be replayed here",
                             .recording = "2026-12-17-003334-seed-4242.rec",
                             .summary = std::nullopt,
                             .note = ""};

    EXPECT_EQ(accountText(facts),
              "Marrowdeep: the account of a game\n"
              "\n"
              "Seed:        4242\n"
              "Started:     not recorded\n"
              "Ended:       2026-12-17 00:33:34 UTC\n"
              "Outcome:     unfinished, played under other rules, so it cannot be replayed here\n"
              "Recording:   2026-12-17-003334-seed-4242.rec\n");
}

TEST(GameAccount, ShowsTheLastMessagesOnly) {
    GameSummary summary;
    for (int i = 1; i <= 39; ++i) {
        summary.lastMessages.push_back("message " + std::to_string(i));
    }
    const AccountFacts facts{.seed = 1,
                             .started = "2026-12-17T00:00:00Z",
                             .ended = "2026-12-17T00:33:34Z",
                             .outcome = GameOutcome::Abandoned,
                             .end = "abandoned",
                             .recording = "a.rec",
                             .summary = summary,
                             .note = ""};

    // The abandoned game's outcome line is the bare word, with no comma and end text after it.
    const std::string text = accountText(facts);

    EXPECT_NE(text.find("Outcome:     abandoned\n"), std::string::npos) << text;
    // Of the 39 messages, only the last 20 are listed (messages 20 to 39), so message 19 must be
    // absent and message 20 must come first under its heading.
    EXPECT_EQ(text.find("  message 19\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Last messages:\n  message 20\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  message 39\n"), std::string::npos) << text;
}

} // namespace
