/*
 * Draws the status line onto row 39 for a player whose fields are all set in SetUp, then reads
 * back text and colours by column. Values fill the gaps in LABELS: hit points from column 3,
 * damage from 13, decline from 22, burden from 37, level from 48, markers from 50. A null player
 * gets the labels alone before any player is drawn, and the last values after.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "state/creature.h"
#include "support/scenario.h"
#include "ui/status_line.h"

namespace {

constexpr int ROW = 39;
constexpr char LABELS[] = "hp:      dmg:     dec:          item:      dlvl:        ";
constexpr ColourPair WHITE{255, 255, 255, 0, 0, 0};
constexpr ColourPair RED{255, 0, 0, 0, 0, 0};
constexpr ColourPair YELLOW{255, 255, 0, 0, 0, 0};
constexpr ColourPair GREEN{0, 255, 0, 0, 0, 0};
constexpr ColourPair POISON_GREEN{0, 224, 0, 0, 0, 0};

class StatusLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsForTest();
        // A plain player: every value set here, none from his kit.
        Creature& p = *player;
        p.hitPoints = 50;
        p.maxHitPoints = 50;
        p.damageMin = 7;
        p.damageMax = 21;
        p.decline = 0;
        p.poisonTurns = 0;
        p.carriedWeight = 16;
        p.detectsMonsters = false;
        p.resistsFire = false;
        p.resistsPoison = false;
        p.invisible = false;
    }
    void draw() { line.draw(ROW, *scenario.dungeon, player); }

    [[nodiscard]] static std::string textAt(int column, int length) {
        return consoleRowText(ROW).substr(static_cast<size_t>(column), static_cast<size_t>(length));
    }
    [[nodiscard]] static ColourPair coloursAt(int column) {
        return consoleCell(column, ROW).colours;
    }

    // Declared before player, which is initialised from it: a one-row map with the player between
    // two walls.
    Scenario scenario{{"#@#"}};
    Creature* player = scenario.player;
    StatusLine line;
};

TEST_F(StatusLineTest, ValuesStandInTheBlanksOfTheLabels) {
    draw();
    EXPECT_EQ(consoleRowText(ROW), "hp:50/50 dmg:7-21 dec:0         item:16/16 dlvl:1       ");
    // Labels in grey, values in white; each check sits on the first column of a value.
    EXPECT_EQ(coloursAt(0), (ColourPair{192, 192, 192, 0, 0, 0}));
    EXPECT_EQ(coloursAt(13), WHITE);
    EXPECT_EQ(coloursAt(22), WHITE);
    EXPECT_EQ(coloursAt(37), WHITE);
    EXPECT_EQ(coloursAt(48), WHITE);
}

TEST_F(StatusLineTest, HitPointColourFollowsThirdsOfTheMaximum) {
    struct HitPointCase {
        int hitPoints;
        ColourPair colours;
    };
    // Thirds of 30 are 10 and 20: above 20 green, 11 to 20 yellow, 10 and below red, so each pair
    // straddles a boundary.
    const HitPointCase cases[] = {
        {30, GREEN}, {21, GREEN}, {20, YELLOW}, {11, YELLOW}, {10, RED}, {0, RED},
    };
    for (const HitPointCase& hitPointCase : cases) {
        SCOPED_TRACE(std::to_string(hitPointCase.hitPoints) + "/30");
        player->hitPoints = hitPointCase.hitPoints;
        player->maxHitPoints = 30;
        draw();
        const std::string text = std::to_string(hitPointCase.hitPoints) + "/30";
        EXPECT_EQ(textAt(3, static_cast<int>(text.size())), text);
        // The whole value, slash and maximum included, takes the one colour.
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
            EXPECT_EQ(coloursAt(3 + i), hitPointCase.colours);
        }
    }
}

TEST_F(StatusLineTest, PoisonTurnsTheDeclineRedAndShowsPois) {
    player->decline = 123;
    player->poisonTurns = 4;
    draw();
    EXPECT_EQ(textAt(22, 3), "123");
    EXPECT_EQ(coloursAt(22), RED);
    EXPECT_EQ(textAt(27, 4), "POIS");
    EXPECT_EQ(coloursAt(27), POISON_GREEN);

    player->poisonTurns = 0;
    draw();
    EXPECT_EQ(coloursAt(22), WHITE);
    // Columns 26 to 31, around where POIS stood, are blank again once poisoning ends.
    EXPECT_EQ(textAt(26, 6), "      ");
}

TEST_F(StatusLineTest, BurdenOverTheLimitIsRed) {
    player->carriedWeight = 17;
    draw();
    // With 16 carried the burden sits at the limit in white; one more turns all five characters of
    // 17/16 red.
    EXPECT_EQ(player->weightLimit(), 16);
    EXPECT_EQ(textAt(37, 5), "17/16");
    for (int column = 37; column < 42; ++column) {
        EXPECT_EQ(coloursAt(column), RED);
    }
}

TEST_F(StatusLineTest, MarkersTakeTheNextFreeColumnsFromFifty) {
    player->detectsMonsters = true;
    player->resistsPoison = true;
    draw();
    // The 1 is the level, then markers two columns each with no gap: DE from 50, PR from 52.
    EXPECT_EQ(textAt(48, 8), "1 DEPR  ");
    EXPECT_EQ(coloursAt(50), (ColourPair{192, 128, 128, 0, 0, 0}));
    EXPECT_EQ(coloursAt(52), POISON_GREEN);

    player->resistsFire = true;
    player->invisible = true;
    draw();
    // Fire resistance takes its place before poison, pushing PR to 54, and invisibility, fourth in
    // order, has no room in 56 columns.
    EXPECT_EQ(textAt(50, 6), "DEFRPR") << "the fourth falls off the edge";
    EXPECT_EQ(coloursAt(52), (ColourPair{224, 0, 0, 0, 0, 0}));
}

TEST_F(StatusLineTest, LevelIsTheDepthPlusOne) {
    scenario.dungeon->depth = 4;
    draw();
    EXPECT_EQ(textAt(43, 7), "dlvl:5 ");
}

TEST_F(StatusLineTest, OnlyLabelsBeforeThePlayerAndLastValuesAfterHim) {
    line.draw(ROW, *scenario.dungeon, nullptr);
    EXPECT_EQ(consoleRowText(ROW), LABELS);

    player->hitPoints = 3;
    draw();
    const std::string last = consoleRowText(ROW);
    player->hitPoints = 40; // no longer read
    // After a draw with the player, a null player redraws his last values, 3/50 in red, not the
    // changed hit points.
    line.draw(ROW, *scenario.dungeon, nullptr);
    EXPECT_EQ(consoleRowText(ROW), last);
    EXPECT_EQ(textAt(3, 5), "3/50 ");
    EXPECT_EQ(coloursAt(3), RED);
}

} // namespace
