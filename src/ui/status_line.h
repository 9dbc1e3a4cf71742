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

// One per game: the line remembers what it last showed of the player, so
// that it keeps showing it once he is gone.
class StatusLine {
public:
    // Labels, then the player's values (read afresh while he is given, the
    // last ones read once he is none; none before the first).
    void draw(int row, const Dungeon& dungeon, const Creature* player);
    // What drawing remembers of the player, without drawing: for a frame
    // that is not composed (a saved game catching up).
    void note(const Dungeon& dungeon, const Creature* player);
    [[nodiscard]] const StatusSnapshot& lastShown() const { return snapshot_; }

private:
    StatusSnapshot snapshot_;
};
