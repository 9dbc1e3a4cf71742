/*
 * Tests GameTally::noteDeath. It counts kills by kind, and when the victim is the player it
 * records the killer's kind, the damage kind and an itemised list of what he carried, whose entry
 * names carriedItems builds.
 */
#include "state/game_tally.h"

#include <gtest/gtest.h>

#include "state/creature.h"
#include "state/item.h"
#include "support/scenario.h"

namespace {

class GameTally : public GameTest {};

TEST_F(GameTally, CountsOnlyThePlayersKills) {
    Scenario s({"#####", "#@gT#", "#####"});
    Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
    Creature* troll = s.addMonster(TROLL_KIND, 'T');
    ::GameTally& tally = s.dungeon->tally;

    // Only deaths whose source is the player count, and repeats are not filtered. The same goblin
    // noted twice gives 2 whatever the damage kind, while the troll's kill and a sourceless death
    // add nothing.
    tally.noteDeath(s.player, *goblin, DamageKind::Ordinary);
    tally.noteDeath(s.player, *goblin, DamageKind::Fire);
    tally.noteDeath(troll, *goblin, DamageKind::Ordinary);
    tally.noteDeath(nullptr, *troll, DamageKind::Ordinary);

    std::array<int, KIND_COUNT> expected{};
    expected[GOBLIN_KIND] = 2;
    EXPECT_EQ(tally.slainByKind, expected);
    // No player died, so death stays empty.
    EXPECT_FALSE(tally.death);
}

TEST_F(GameTally, ThePlayersDeathKeepsTheBlowAndWhatHeHadOnHim) {
    Scenario s({"####", "#@T#", "####"});
    Creature* troll = s.addMonster(TROLL_KIND, 'T');
    const struct {
        const Creature* source;
        DamageKind damageKind;
        std::optional<int> killerKind;
    } cases[] = {
        {troll, DamageKind::Ordinary, TROLL_KIND},
        {s.player, DamageKind::Fire, PLAYER_KIND},
        {nullptr, DamageKind::Ordinary, std::nullopt},
    };
    // Each case uses a fresh tally. killerKind is empty when there is no source, and the player's
    // own death adds no kill even when he is the source.
    for (const auto& c : cases) {
        ::GameTally tally;

        tally.noteDeath(c.source, *s.player, c.damageKind);

        ASSERT_TRUE(tally.death);
        EXPECT_EQ(tally.death->killerKind, c.killerKind);
        EXPECT_EQ(tally.death->damageKind, c.damageKind);
        // The starting kit, the sword held and the ring of might on the right hand.
        ASSERT_EQ(tally.death->carried.size(), 14u);
        EXPECT_EQ(tally.death->carried[0].name, "+5 sword [6-15]");
        EXPECT_EQ(tally.death->carried[0].slot, HELD_SLOT);
        EXPECT_EQ(tally.death->carried[2].name, "ring of might [+1-6]");
        EXPECT_EQ(tally.death->carried[2].slot, RIGHT_HAND_SLOT);
        // An item that is not equipped is listed with slot -1.
        EXPECT_EQ(tally.death->carried[1].slot, -1);
        EXPECT_EQ(tally.slainByKind, (std::array<int, KIND_COUNT>{}));
    }
}

TEST_F(GameTally, ALitCandleIsListedLit) {
    Scenario s({"###", "#@#", "###"});
    Item& candle = *s.player->inventory.at(9);
    candle.tag = "[lit]";

    // The tag is appended to the display name after one space.
    EXPECT_EQ(carriedItems(*s.player).at(9).name, candle.displayName + " [lit]");
}

} // namespace
