/*
 * ReplayPace turns time passed in milliseconds into replay keys taken one at a time. faster and
 * slower move along a ladder of speeds from 1/4x to 16x and then full speed. A pause hands out no
 * keys and drops the time owed, and after a long stall only a few keys come at once.
 */
#include "core/replay_pace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keys handed out over milliseconds of time passing in 20 ms iterations, as
// the main loop lets it pass.
[[nodiscard]] int keysOver(ReplayPace& pace, int milliseconds) {
    // Each 20 ms step takes every key due before time moves on, as the main loop would.
    int keys = 0;
    for (int passed = 0; passed < milliseconds; passed += 20) {
        pace.advance(20);
        while (pace.takeKey()) {
            ++keys;
        }
    }
    return keys;
}

TEST(ReplayPaceTest, EachSpeedHandsOutItsKeysASecond) {
    struct Step {
        int ups;
        int downs;
        const char* name;
        int keysInTenSeconds;
    };
    // At 1x, 40 keys in ten seconds is one key per 250 ms, and each step up doubles that. Nine
    // steps down stop at 1/4x, and one step down from 16x gives 8x.
    const Step steps[] = {
        {0, 0, "1x", 40},   {0, 1, "1/2x", 20}, {0, 2, "1/4x", 10},
        {0, 9, "1/4x", 10}, {1, 0, "2x", 80},   {2, 0, "4x", 160},
        {3, 0, "8x", 320},  {4, 0, "16x", 640}, {4, 1, "8x", 320},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ReplayPace pace;
        for (int up = 0; up < step.ups; ++up) {
            pace.faster();
        }
        for (int down = 0; down < step.downs; ++down) {
            pace.slower();
        }
        EXPECT_EQ(pace.speedName(), step.name);
        EXPECT_FALSE(pace.unlimited());
        EXPECT_EQ(keysOver(pace, 10000), step.keysInTenSeconds);
    }
}

TEST(ReplayPaceTest, TheTopOfTheLadderIsFullSpeedAndTheWayBackIsSixteenTimes) {
    ReplayPace pace;
    // Twelve presses climb past 16x to full speed, where the pace stops; one step down from full
    // speed gives 16x.
    for (int up = 0; up < 12; ++up) {
        pace.faster();
    }
    EXPECT_TRUE(pace.unlimited());
    EXPECT_EQ(pace.speedName(), "full speed");
    pace.slower();
    EXPECT_FALSE(pace.unlimited());
    EXPECT_EQ(pace.speedName(), "16x");
}

TEST(ReplayPaceTest, APauseHandsOutNothingAndResumesWithNoKeysOwed) {
    ReplayPace pace;
    // 200 ms is four fifths of the 250 ms a key takes at 1x.
    pace.advance(200); // most of a key owed when the viewer pauses
    pace.pauseOrResume();
    EXPECT_TRUE(pace.paused());
    EXPECT_EQ(keysOver(pace, 60000), 0);
    pace.pauseOrResume();
    EXPECT_FALSE(pace.paused());
    pace.advance(200);
    // Another 200 ms after resuming isn't enough for a key, so the time owed before the pause was
    // dropped; 50 ms more completes 250 ms and gives one key.
    EXPECT_FALSE(pace.takeKey()) << "the time before the pause still counted";
    pace.advance(50);
    EXPECT_TRUE(pace.takeKey());
}

// A window dragged for a minute must not release a minute of keys at once.
TEST(ReplayPaceTest, AfterAStallTheReplayCatchesUpOnlyALittle) {
    struct Stall {
        int ups;
        int keys;
    };
    // After a 60-second stall, 1x gives one key and 16x seven, far fewer than the minute owed.
    for (const Stall& stall : {Stall{0, 1}, Stall{4, 7}}) {
        ReplayPace pace;
        for (int up = 0; up < stall.ups; ++up) {
            pace.faster();
        }
        pace.advance(60000);
        int keys = 0;
        while (pace.takeKey()) {
            ++keys;
        }
        EXPECT_EQ(keys, stall.keys) << pace.speedName();
    }
}

} // namespace
