#include "state/creature_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sentences are built from these names, so a slip in one row shows up as a
// wrong message somewhere deep in play.
TEST(CreatureKindTest, NamesAgreeWithEachOtherInEveryRow) {
    for (const CreatureKind& row : CREATURE_KINDS) {
        const std::string name = row.name;
        EXPECT_EQ(row.definiteName, "the " + name);
        EXPECT_EQ(row.possessiveName, "the " + name + "'s");
        EXPECT_FALSE(row.pluralName) << name;
        EXPECT_EQ(row.colours.bgRed + row.colours.bgGreen + row.colours.bgBlue, 0) << name;
        EXPECT_LE(row.damageMin, row.damageMax) << name;
        EXPECT_LE(row.hitPointsMin, row.hitPointsMax) << name;
        // Only the player's kind goes without a first-sighting description.
        EXPECT_EQ(std::string(row.description).empty(), &row == &CREATURE_KINDS[PLAYER_KIND])
            << name;
    }
}

TEST(CreatureKindTest, TwoSpacesAfterAFullStopInsideADescription) {
    for (const int kind : {GIANT_ANT_KIND, BEAR_KIND, GRIFFON_KIND, WITCH_KIND}) {
        const std::string description = CREATURE_KINDS[kind].description;
        EXPECT_NE(description.find(".  "), std::string::npos) << description;
    }
    for (const CreatureKind& row : CREATURE_KINDS) {
        const std::string description = row.description;
        for (size_t at = description.find(". "); at != std::string::npos;
             at = description.find(". ", at + 1)) {
            EXPECT_EQ(description.substr(at, 3), ".  ") << description;
        }
    }
}

// The odds a player is told: his blows hit 80 in 100, every monster's 60 to
// 80; the witch always has 40 hit points, he 50.
TEST(CreatureKindTest, HitChancesAndTheFixedHitPoints) {
    for (const CreatureKind& row : CREATURE_KINDS) {
        EXPECT_GE(row.hitChance, 60) << row.name;
        EXPECT_LE(row.hitChance, 80) << row.name;
    }
    struct Case {
        int kind;
        int hitChance;
        int hitPoints;
    };
    const Case cases[] = {{PLAYER_KIND, 80, 50}, {WITCH_KIND, 80, 40}};
    for (const Case& c : cases) {
        const CreatureKind& row = CREATURE_KINDS[c.kind];
        EXPECT_EQ(row.hitChance, c.hitChance) << row.name;
        EXPECT_EQ(row.hitPointsMin, c.hitPoints) << row.name;
        EXPECT_EQ(row.hitPointsMax, c.hitPoints) << row.name;
    }
}

} // namespace
