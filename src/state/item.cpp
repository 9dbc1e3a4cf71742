/*
 * Builds the five item classes from their kind tables and answers what each does for its carrier.
 * Each constructor takes glyph, weight and name from its table row, and displayName adds the
 * damage range or count that the item list shows. Wand and Candle rebuild their names when charges
 * or turns change. The base Item's defaults are inert: it fits no slot, gives no effect, never
 * burns out and never activates, so a subclass overrides only what it changes.
 */
#include "state/item.h"

#include "core/console.h"
#include "core/text.h"

namespace {

// The sign is written for every bonus, +0 included.
[[nodiscard]] std::string withBonus(int bonus, const char* kindName) {
    // Built by appending: GCC 12 took "+" + string for an overlapping copy in
    // a Release build.
    std::string text = "+";
    // For bonus 2 and "sword" this gives "+2 sword".
    text += intToText(bonus);
    text += ' ';
    text += kindName;
    return text;
}

// With 3 and 12 the result is " [3-12]"; the leading space separates it from the name.
[[nodiscard]] std::string damageRange(int low, int high) {
    return " [" + intToText(low) + "-" + intToText(high) + "]";
}

// Every held weapon and held wieldable wand goes through here, so all of them set arms.
[[nodiscard]] CarriedEffect weaponDamage(int low, int high) {
    return {.damageMin = low, .damageMax = high, .arms = true};
}

} // namespace

// -- Item

bool Item::canOccupy(int /*slot*/) const {
    return false;
}
CarriedEffect Item::effectIn(int /*slot*/) const {
    return {};
}
bool Item::burnTurn() {
    return false;
}
bool Item::canActivate(bool& exhausted) const {
    exhausted = false;
    return false;
}
bool Item::needsDirection() const {
    return false;
}
std::string Item::directionPrompt() const {
    return "Which direction?";
}
void Item::onDropped() {}

void Item::drawOnMap(int column, int row) const {
    putGlyph(column, row, glyph, ITEM_COLOURS);
}

// -- Weapon

Weapon::Weapon(int kind, int bonus) : kind(kind), bonus(bonus) {
    const WeaponKind& row = WEAPON_KINDS[kind];
    glyph = '/';
    weight = row.weight;
    name = withBonus(bonus, row.name);
    // A +2 sword, whose row gives 1-10, shows "+2 sword [3-12]": the bonus shifts both ends of the
    // range.
    displayName = name + damageRange(row.damageMin + bonus, row.damageMax + bonus);
}

bool Weapon::canOccupy(int slot) const {
    return slot == HELD_SLOT;
}

CarriedEffect Weapon::effectIn(int slot) const {
    // Carried but not held, a weapon adds nothing.
    if (slot != HELD_SLOT) {
        return {};
    }
    const WeaponKind& row = WEAPON_KINDS[kind];
    return weaponDamage(row.damageMin + bonus, row.damageMax + bonus);
}

// -- Wand

Wand::Wand(int kind, int bonus, int charges) : kind(kind), bonus(bonus), charges(charges) {
    glyph = '/';
    weight = WAND_KINDS[kind].weight;
    rebuildNames();
}

bool Wand::canOccupy(int slot) const {
    // Only rows marked wieldable can be held, and in the table that is the staff of disintegration
    // alone.
    return slot == HELD_SLOT && WAND_KINDS[kind].wieldable;
}

CarriedEffect Wand::effectIn(int slot) const {
    if (slot != HELD_SLOT) {
        return {};
    }
    const WandKind& row = WAND_KINDS[kind];
    return weaponDamage(row.damageMin + bonus, row.damageMax + bonus);
}

void Wand::rebuildNames() {
    const WandKind& row = WAND_KINDS[kind];
    // Only wieldable wands show a bonus and a range, so a +1 staff with 5 charges reads "+1 staff
    // of disintegration [2-7]{5 charges}". A wand of fire with 3 charges reads "wand of fire {3
    // charges}".
    if (row.wieldable) {
        name = withBonus(bonus, row.name);
        displayName = name + damageRange(row.damageMin + bonus, row.damageMax + bonus);
    } else {
        name = row.name;
        displayName = name + " ";
    }
    // "charges" for every count, one and none included.
    displayName += '{';
    displayName += intToText(charges);
    displayName += " charges}";
}

// -- Ring

Ring::Ring(int kind) : kind(kind) {
    glyph = 'o';
    name = RING_KINDS[kind].name;
    // Only the ring of might has a suffix, " [+1-6]"; the other suffixes are empty.
    displayName = name + RING_KINDS[kind].suffix;
}

bool Ring::canOccupy(int slot) const {
    return slot == LEFT_HAND_SLOT || slot == RIGHT_HAND_SLOT;
}

CarriedEffect Ring::effectIn(int slot) const {
    if (slot != LEFT_HAND_SLOT && slot != RIGHT_HAND_SLOT) {
        return {};
    }
    // Might gives 1-6 without setting arms, so the carrier's own damage still counts beside it.
    switch (kind) {
    case RingOfMight:
        return {.damageMin = 1, .damageMax = 6};
    case RingOfMonsterDetection:
        return {.detectsMonsters = true};
    case RingOfFireResistance:
        return {.resistsFire = true};
    case RingOfPoisonResistance:
        return {.resistsPoison = true};
    default:
        return {};
    }
}

// -- Candle

Candle::Candle(int turns) : turnsLeft(turns) {
    glyph = '!';
    rebuildNames();
}

void Candle::rebuildNames() {
    name = "candle of invisibility";
    // "turns" for every count, one and none included.
    displayName = name + " {" + intToText(turnsLeft) + " turns}";
}

// -- Consumable

Consumable::Consumable(int kind) : kind(kind) {
    const ConsumableKind& row = CONSUMABLE_KINDS[kind];
    // Potions share the candle's '!' glyph; scrolls show '~'.
    glyph = row.isPotion ? '!' : '~';
    name = row.name;
    displayName = name;
}

// -- what the usable items say about themselves

bool Wand::canActivate(bool& exhausted) const {
    // A wand with zero or fewer charges reports exhausted and cannot be activated.
    exhausted = charges < 1;
    return !exhausted;
}

bool Wand::needsDirection() const {
    return true;
}

std::string Wand::directionPrompt() const {
    return WAND_KINDS[kind].directionPrompt;
}

CarriedEffect Candle::effectIn(int /*slot*/) const {
    // On the last lit turn, with turnsLeft at 0, the candle still burns but no longer hides its
    // carrier.
    return {.invisible = lit && turnsLeft != 0};
}

// Take a lit candle with 2 turns. Successive calls return false leaving 1, then false leaving 0,
// then true as it goes out and its tag clears.
bool Candle::burnTurn() {
    if (!lit) {
        return false;
    }
    if (turnsLeft != 0) {
        --turnsLeft;
        rebuildNames();
        return false;
    }
    lit = false;
    tag.clear();
    return true;
}

bool Candle::canActivate(bool& exhausted) const {
    // Exhausted only when unlit with no turns left; a lit candle with none left can still be
    // activated.
    exhausted = turnsLeft <= 0 && !lit;
    return !exhausted;
}

// Clearing the tag removes it from the name that carriedItems builds.
void Candle::onDropped() {
    lit = false;
    tag.clear();
}

// Always activatable; exhausted is left as the caller set it.
bool Consumable::canActivate(bool&) const {
    return true;
}
