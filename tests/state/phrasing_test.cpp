/*
 * Tests how the phrasing functions name creatures by what the player can see, and how their verbs
 * agree. The player is "you"/"your" with plural verb forms, even when invisible. A monster in view
 * is "the <kind>". A monster out of view or invisible is "something". The fixture marks the cells
 * under '@', 'g' and 'T' as InView by hand and leaves 'u' unseen. Each case then builds one
 * sentence with each of the three subjects.
 */
#include "state/phrasing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rules/combat.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/scenario.h"

namespace {

class PhrasingTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsForTest();
        // In view: the player, a goblin and a troll; out of view: a goblin.
        seenGoblin = s.addMonster(GOBLIN_KIND, 'g');
        unseenGoblin = s.addMonster(GOBLIN_KIND, 'u');
        troll = s.addMonster(TROLL_KIND, 'T');
        // Visibility is set directly on the cells, so only these three marks are in view.
        for (const char mark : {'@', 'g', 'T'}) {
            s.dungeon->cellAt(s.at(mark).x, s.at(mark).y)->visibility = Visibility::InView;
        }
    }
    // The row holds a wall, the player, a goblin, a troll, the goblin out of view, and a wall.
    // s.at finds each mark's square.
    Scenario s{{"#@gTu#"}};
    Creature* seenGoblin = nullptr;
    Creature* unseenGoblin = nullptr;
    Creature* troll = nullptr;
    // These are the objects of the item sentences. The axe's 0 shows as "+0" in the text.
    const Weapon axe{Axe, 0};
    const Ring might{RingOfMight};
    const Candle candle{100};
};

// The wraith stands on an InView cell but is invisible, so it is still "something". The player
// stays "you" either way.
TEST_F(PhrasingTest, NamesByWhoThePlayerCanSee) {
    Creature* wraith = s.addMonsterAt(WRAITH_KIND, 1, 1);
    s.dungeon->cellAt(1, 1)->visibility = Visibility::InView;
    struct Case {
        Creature* creature;
        bool invisible;
        const char* subject;
        const char* possessive;
        bool plural;
    };
    const Case cases[] = {
        {s.player, false, "you", "your", true},
        {s.player, true, "you", "your", true},
        {seenGoblin, false, "the goblin", "the goblin's", false},
        {unseenGoblin, false, "something", "something's", false},
        {wraith, true, "something", "something's", false},
    };
    // `invisible` is set on each creature before it is named, so the same creature can appear in
    // more than one case.
    for (const Case& c : cases) {
        c.creature->invisible = c.invisible;
        EXPECT_EQ(subjectName(*c.creature), c.subject);
        EXPECT_EQ(possessiveOf(*c.creature), c.possessive);
        EXPECT_EQ(usesPluralVerb(*c.creature), c.plural) << c.subject;
    }
}

TEST_F(PhrasingTest, EverySentenceAgreesWithItsSubject) {
    struct Case {
        std::function<std::string(const Creature& subject)> build;
        const char* you;
        const char* goblin;
        const char* something;
    };
    // The troll is in view, so as the other party it is always "the troll".
    const Creature& other = *troll;
    // Some cases differ by more than the verb ending. The candle running out uses the possessive
    // ("Your", "The goblin's"). healedText uses "feel" for the player but "looks" for others.
    // GuardianWarning::None gives an empty string for every subject. deathText with no killer and
    // Fire gives "toast".
    const Case cases[] = {
        {[&](const Creature& c) { return attackText(c, other, true, 5); }, "You hit the troll [5].",
         "The goblin hits the troll [5].", "Something hits the troll [5]."},
        {[&](const Creature& c) { return attackText(c, other, false, 0); }, "You miss the troll.",
         "The goblin misses the troll.", "Something misses the troll."},
        {[&](const Creature& c) { return poisonedText(other, c, 12); }, "You are poisoned!",
         "The goblin is poisoned!", "Something is poisoned!"},
        {[&](const Creature& c) { return burnedText(other, c, 7); }, "You are burned [7]!",
         "The goblin is burned [7]!", "Something is burned [7]!"},
        {[&](const Creature& c) { return spineText(other, c, 4); }, "You are hit by a spine [4]!",
         "The goblin is hit by a spine [4]!", "Something is hit by a spine [4]!"},
        {[&](const Creature& c) { return woundedText(&other, c, DamageKind::Ordinary); },
         "You are badly wounded.", "The goblin is badly wounded.", "Something is badly wounded."},
        {[&](const Creature& c) { return deathText(&other, c, DamageKind::Ordinary); }, "You die.",
         "The goblin dies.", "Something dies."},
        {[&](const Creature& c) { return deathText(nullptr, c, DamageKind::Fire); },
         "You are toast!", "The goblin is toast!", "Something is toast!"},
        {[&](const Creature& c) { return deathText(&other, c, DamageKind::Disintegration); },
         "You are disintegrated!", "The goblin is disintegrated!", "Something is disintegrated!"},
        {[&](const Creature& c) { return warningText(c, other, GuardianWarning::Growl); },
         "You growl at the troll.", "The goblin growls at the troll.",
         "Something growls at the troll."},
        {[&](const Creature& c) { return warningText(c, other, GuardianWarning::Roar); },
         "You roar at the troll.", "The goblin roars at the troll.",
         "Something roars at the troll."},
        {[&](const Creature& c) { return warningText(c, other, GuardianWarning::None); }, "", "",
         ""},
        {[&](const Creature& c) { return pickUpText(c, axe); }, "You pick up a +0 axe.",
         "The goblin picks up a +0 axe.", "Something picks up a +0 axe."},
        {[&](const Creature& c) { return dropText(c, axe); }, "You drop a +0 axe.",
         "The goblin drops a +0 axe.", "Something drops a +0 axe."},
        {[&](const Creature& c) { return equipText(c, axe, HELD_SLOT, false); },
         "You wield a +0 axe.", "The goblin wields a +0 axe.", "Something wields a +0 axe."},
        {[&](const Creature& c) { return equipText(c, axe, HELD_SLOT, true); },
         "You put away a +0 axe.", "The goblin puts away a +0 axe.",
         "Something puts away a +0 axe."},
        {[&](const Creature& c) { return equipText(c, might, LEFT_HAND_SLOT, false); },
         "You put on a ring of might.", "The goblin puts on a ring of might.",
         "Something puts on a ring of might."},
        {[&](const Creature& c) { return equipText(c, might, RIGHT_HAND_SLOT, true); },
         "You take off a ring of might.", "The goblin takes off a ring of might.",
         "Something takes off a ring of might."},
        {[&](const Creature& c) { return candleText(c, candle, CandleAction::Light); },
         "You light a candle of invisibility.", "The goblin lights a candle of invisibility.",
         "Something lights a candle of invisibility."},
        {[&](const Creature& c) { return candleText(c, candle, CandleAction::PutOut); },
         "You put out a candle of invisibility.", "The goblin puts out a candle of invisibility.",
         "Something puts out a candle of invisibility."},
        {[&](const Creature& c) { return candleText(c, candle, CandleAction::RunsOut); },
         "Your candle of invisibility runs out.", "The goblin's candle of invisibility runs out.",
         "Something's candle of invisibility runs out."},
        {[&](const Creature& c) { return healedText(c); }, "You feel much better.",
         "The goblin looks much better.", "Something looks much better."},
        {[&](const Creature& c) { return recoveredText(c); }, "You recover from the poison.",
         "The goblin recovers from the poison.", "Something recovers from the poison."},
        {[&](const Creature& c) { return spinesLaunchedText(c); }, "You launch tail spines.",
         "The goblin launches tail spines.", "Something launches tail spines."},
    };
    // Each builder is checked with the player, the seen goblin and the unseen goblin as its
    // subject.
    for (const Case& c : cases) {
        EXPECT_EQ(c.build(*s.player), c.you);
        EXPECT_EQ(c.build(*seenGoblin), c.goblin);
        EXPECT_EQ(c.build(*unseenGoblin), c.something);
    }
}

// Creatures in the object position follow the subject rules: the player is "you" and an unseen
// goblin is "something". A kind with a two-word name such as the giant centipede keeps both words.
TEST_F(PhrasingTest, ObjectsAreNamedLikeSubjects) {
    Creature* centipede = s.addMonsterAt(GIANT_CENTIPEDE_KIND, 1, 1);
    s.dungeon->cellAt(1, 1)->visibility = Visibility::InView;
    EXPECT_EQ(attackText(*troll, *s.player, true, 17), "The troll hits you [17].");
    EXPECT_EQ(attackText(*s.player, *unseenGoblin, true, 4), "You hit something [4].");
    EXPECT_EQ(attackText(*unseenGoblin, *s.player, false, 0), "Something misses you.");
    EXPECT_EQ(warningText(*troll, *s.player, GuardianWarning::Roar), "The troll roars at you.");
    EXPECT_EQ(poisonedText(*troll, *centipede, 10), "The giant centipede is poisoned!");
}

} // namespace
