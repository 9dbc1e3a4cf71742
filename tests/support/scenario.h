#pragma once
// Scenario fixtures: a tiny map drawn as text, creatures placed on it.
//
//   Scenario s({"#####",
//               "#@.g#",
//               "#####"});
//
// '#' is rock, '>' the staircase, every other character is floor. Letters
// and other marks stay findable with at(); '@' places the player with his
// kit when the scenario is built with players. Cells outside the drawing
// are rock. Cells start Visibility::Unseen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state/dungeon.h"
#include "state/monster_controller.h"

class Creature;

class Scenario {
public:
    explicit Scenario(const std::vector<std::string>& rows, bool placePlayer = true);
    ~Scenario();

    // The first square marked with mark; fails the test when there is none.
    [[nodiscard]] Square at(char mark) const;
    // A monster of kind on the square of mark (or x, y), without a kit.
    Creature* addMonster(int kind, char mark, bool withKit = false);
    Creature* addMonsterAt(int kind, int x, int y, bool withKit = false);
    // Every cell Visibility::InView (handy when visibility is not what a test is about).
    void revealAll();

    std::unique_ptr<Dungeon> dungeon;
    Creature* player = nullptr;
    std::vector<std::string> drawing;
};

// The world's creatures in the registry's order, to compare or walk.
[[nodiscard]] std::vector<Creature*> registered(const Dungeon& dungeon);

// Resets every process-wide record (resetProcessRecords), seeds the generator
// and allocates a blank console; call at the start of a test.
void resetGlobalsForTest(unsigned seed = 1);

// Every test starts from fresh process-wide records and leaves none behind:
// a task left on the stack or a message in the log would leak into the next.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(unsigned seed = 1) : seed(seed) {}
    void SetUp() override { resetGlobalsForTest(seed); }
    void TearDown() override;

private:
    unsigned seed;
};
