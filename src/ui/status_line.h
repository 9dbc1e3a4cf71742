#pragma once
// Row 39: the player's condition, frozen at its last values once he is gone.

class Creature;
class Dungeon;

struct StatusSnapshot {
    int hitPoints = 0;
    int maxHitPoints = 0;
    int damageLow = 0;
    int damageHigh = 0;
    int burden = 0;
    int burdenCapacity = 0;
    int decline = 0;
    bool detecting = false;
    bool fireResistant = false;
    bool poisonResistant = false;
    bool invisible = false;
    bool poisoned = false;
    int level = 0;
    bool valid = false;
};

void drawStatusLine(int row, const Dungeon& dungeon, const Creature* player);
// What drawing the line remembers of the player, without drawing it: for a
// frame that is not composed (a saved game catching up).
void noteStatus(const Dungeon& dungeon, const Creature* player);
[[nodiscard]] const StatusSnapshot& statusSnapshot();
void resetStatusSnapshot();
