/*
 * Draws the theme for each level. The first and last themes are fixed, and each middle position
 * picks uniformly among the themes not yet taken, by keeping the k-th untaken theme with chance
 * 1/k.
 */
#include "game/theme_order.h"

#include "core/random.h"
#include "level/level_themes.h"

namespace {

// The witch's lair is the last level.
constexpr int LAST_THEME = WITCH_THEME;
// The draw needs enough distinct themes to fill every level without repeating one.
static_assert(THEME_COUNT >= LEVEL_COUNT, "a theme for every level");

} // namespace

ThemeOrder drawThemeOrder() {
    ThemeOrder order{};
    std::array<bool, THEME_COUNT> taken{};
    order[0] = FIRST_THEME;
    order[LEVEL_COUNT - 1] = LAST_THEME;
    taken[FIRST_THEME] = true;
    taken[LAST_THEME] = true;
    for (int position = 1; position < LEVEL_COUNT - 1; ++position) {
        int choice = -1;
        unsigned untakenSeen = 0;
        for (int theme = 0; theme < THEME_COUNT; ++theme) {
            if (taken[theme]) {
                continue;
            }
            ++untakenSeen;
            // With three untaken themes A, B and C: A is kept first, B replaces it with chance
            // 1/2, and C replaces the choice with chance 1/3. A therefore ends as the choice with
            // chance 1/2 times 2/3, which is 1/3.
            if (randomBelow(untakenSeen) == 0) {
                choice = theme;
            }
        }
        order[position] = choice;
        // Marking the choice keeps it out of the draws for later positions.
        taken[choice] = true;
    }
    return order;
}
