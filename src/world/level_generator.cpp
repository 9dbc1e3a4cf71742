/*
 * generateLevel repeats tryGenerateLevel with the same arguments until one attempt reports
 * success, with no cap on the number of attempts.
 */
#include "world/level_generator.h"

#include "world/dungeon.h"

const std::array<LevelTheme, THEME_COUNT> LEVEL_THEMES{};

void generateLevel(Dungeon& dungeon, int themeIndex, Creature* player) {
    while (!tryGenerateLevel(dungeon, themeIndex, player)) {
    }
}
bool tryGenerateLevel(Dungeon&, int, Creature*) { return true; }
std::string arrivalMessageText(const Dungeon&) { return {}; }
