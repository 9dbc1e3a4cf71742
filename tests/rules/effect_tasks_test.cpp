/*
 * Checks the two overlay tasks. Running an OverlayFrameTask copies a layer's entries into the
 * dungeon's cells, and only entries marked on light their cell. An OverlayClearTask then turns the
 * overlay off on every cell of the map.
 */
#include <gtest/gtest.h>

#include "core/task.h"
#include "rules/effect_tasks.h"
#include "state/dungeon.h"
#include "state/overlay.h"
#include "support/scenario.h"

namespace {

using EffectTasksTest = GameTest;

TEST_F(EffectTasksTest, OverlayFramesAreCopiedInAndClearedAway) {
    Scenario scenario({"#@..#"});
    OverlayLayer layer{};
    const ColourPair fire{255, 64, 0, 0, 0, 0};
    layer[2][0] = OverlayEntry{true, '*', fire};
    // Marked off, so its cell keeps the overlay off even though a glyph is given.
    layer[3][0] = OverlayEntry{false, '-', fire};
    pushTask(OverlayFrameTask(scenario.dungeon.get(), layer));
    runTopTask(nullptr);
    const Cell& lit = scenario.dungeon->cellAtUnchecked(2, 0);
    EXPECT_TRUE(lit.overlayOn);
    EXPECT_EQ(lit.overlayGlyph, '*');
    EXPECT_EQ(lit.overlayColour, fire);
    EXPECT_FALSE(scenario.dungeon->cellAtUnchecked(3, 0).overlayOn);

    pushTask(OverlayClearTask(scenario.dungeon.get()));
    runTopTask(nullptr);
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            ASSERT_FALSE(scenario.dungeon->cellAtUnchecked(x, y).overlayOn) << x << "," << y;
        }
    }
}

} // namespace
