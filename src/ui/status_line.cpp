/*
 * Draws the player's status row. Fixed labels fill the whole row first. Values are then written at
 * set columns, in colours that flag danger, followed by two-letter markers for active effects.
 * Values come from a snapshot refreshed whenever a player is passed in. With no player the last
 * snapshot is drawn again, and before any snapshot exists only the labels appear.
 */
#include "ui/status_line.h"

#include <array>
#include <string>

#include "core/console.h"
#include "core/text.h"
#include "state/creature.h"
#include "state/dungeon.h"

namespace {

constexpr ColourPair LABEL_COLOURS{192, 192, 192, 0, 0, 0};
constexpr ColourPair RED{255, 0, 0, 0, 0, 0};
constexpr ColourPair YELLOW{255, 255, 0, 0, 0, 0};
constexpr ColourPair GREEN{0, 255, 0, 0, 0, 0};
constexpr ColourPair POISON_COLOURS{0, 224, 0, 0, 0, 0};

constexpr char LABELS[] = "hp:      dmg:     dec:          item:      dlvl:        ";
static_assert(sizeof(LABELS) - 1 == CONSOLE_COLUMNS, "the labels fill the row");

// Where each value starts, in the blanks after its label.
constexpr int HIT_POINTS_COLUMN = 3;
constexpr int DAMAGE_COLUMN = 13;
constexpr int DECLINE_COLUMN = 22;
constexpr int POISONED_COLUMN = 27;
constexpr int BURDEN_COLUMN = 37;
constexpr int LEVEL_COLUMN = 48;
constexpr int FIRST_MARKER_COLUMN = 50;

struct Marker {
    const char* text;
    // A pointer to one of the snapshot's bool members, read as s.*condition, so a single loop
    // tests every marker.
    bool StatusSnapshot::*condition;
    ColourPair colours;
};

// text, condition, colours; written side by side in this order, those that hold.
constexpr std::array<Marker, 4> MARKERS{{
    {"DE", &StatusSnapshot::detecting, {192, 128, 128, 0, 0, 0}},
    {"FR", &StatusSnapshot::fireResistant, {224, 0, 0, 0, 0, 0}},
    {"PR", &StatusSnapshot::poisonResistant, {0, 224, 0, 0, 0, 0}},
    {"IV", &StatusSnapshot::invisible, {192, 192, 192, 0, 0, 0}},
}};

[[nodiscard]] StatusSnapshot readPlayer(const Dungeon& dungeon, const Creature& player) {
    StatusSnapshot snapshot;
    snapshot.hitPoints = player.hitPoints;
    snapshot.maxHitPoints = player.maxHitPoints;
    snapshot.damageLow = player.damageMin;
    snapshot.damageHigh = player.damageMax;
    snapshot.burden = player.carriedWeight;
    snapshot.burdenCapacity = player.weightLimit();
    snapshot.decline = player.decline;
    snapshot.detecting = player.detectsMonsters;
    snapshot.fireResistant = player.resistsFire;
    snapshot.poisonResistant = player.resistsPoison;
    snapshot.invisible = player.invisible;
    snapshot.poisoned = player.poisonTurns > 0;
    // depth counts from 0 and is shown counting from 1.
    snapshot.level = dungeon.depth + 1;
    snapshot.valid = true;
    return snapshot;
}

[[nodiscard]] const ColourPair& hitPointColours(int hitPoints, int maximum) {
    // Uses integer thirds of the maximum: with a maximum of 30, above 20 is green, 11 to 20 is
    // yellow, and 10 or less is red.
    if (hitPoints > 2 * maximum / 3) {
        return GREEN;
    }
    if (hitPoints > maximum / 3) {
        return YELLOW;
    }
    return RED;
}

[[nodiscard]] std::string pairText(int first, const char* separator, int second) {
    return intToText(first) + separator + intToText(second);
}

} // namespace

// A null player keeps the previous snapshot rather than clearing it.
void StatusLine::note(const Dungeon& dungeon, const Creature* player) {
    if (player != nullptr) {
        snapshot_ = readPlayer(dungeon, *player);
    }
}

void StatusLine::draw(int row, const Dungeon& dungeon, const Creature* player) {
    // The labels are rewritten every time, so their blanks overwrite leftover digits from a longer
    // earlier value before the new values are drawn.
    putText(0, row, LABELS, LABEL_COLOURS);
    note(dungeon, player);
    if (!snapshot_.valid) {
        return;
    }
    const StatusSnapshot& s = snapshot_;
    putText(HIT_POINTS_COLUMN, row, pairText(s.hitPoints, "/", s.maxHitPoints),
            hitPointColours(s.hitPoints, s.maxHitPoints));
    putText(DAMAGE_COLUMN, row, pairText(s.damageLow, "-", s.damageHigh), DEFAULT_COLOURS);
    // Decline turns red while poisoned, and POIS appears in the blanks after it.
    putText(DECLINE_COLUMN, row, intToText(s.decline), s.poisoned ? RED : DEFAULT_COLOURS);
    if (s.poisoned) {
        putText(POISONED_COLUMN, row, "POIS", POISON_COLOURS);
    }
    // Red only when strictly over capacity; exactly at capacity stays in the default colours.
    putText(BURDEN_COLUMN, row, pairText(s.burden, "/", s.burdenCapacity),
            s.burden > s.burdenCapacity ? RED : DEFAULT_COLOURS);
    putText(LEVEL_COLUMN, row, intToText(s.level), DEFAULT_COLOURS);

    // Markers are two letters each, written in table order with no gap, and only those whose
    // condition holds are shown.
    int column = FIRST_MARKER_COLUMN;
    for (const Marker& marker : MARKERS) {
        if (s.*marker.condition) {
            // The fourth marker would start past the edge; the console drops it.
            putText(column, row, marker.text, marker.colours);
            column += 2;
        }
    }
}
