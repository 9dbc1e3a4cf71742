/*
 * Defines the item kind tables as value-initialised arrays, plus the base Item behaviour and the
 * item subclass members declared in items/item.h. The base Item refuses every slot, cannot be
 * activated, needs no direction and offers a generic direction prompt. The subclass constructors
 * only store their arguments.
 */
#include "items/item.h"

const WeaponKind WEAPON_KINDS[6]{};
const WandKind WAND_KINDS[3]{};
const RingKind RING_KINDS[4]{};
const ConsumableKind CONSUMABLE_KINDS[3]{};

bool Item::canOccupy(int) const { return false; }
void Item::applyToOwner(Creature&) {}
// exhausted is written even though activation is refused, so a caller never reads a stale flag.
bool Item::canActivate(bool& exhausted) const {
    exhausted = false;
    return false;
}
bool Item::needsDirection() const { return false; }
std::string Item::directionPrompt() const { return "Which direction?"; }
void Item::activate(Creature&, int, int) {}
void Item::onDropped() {}
void Item::drawOnMap(int, int) const {}

Weapon::Weapon(int kind, int bonus) : kind(kind), bonus(bonus) {}
bool Weapon::canOccupy(int) const { return false; }
void Weapon::applyToOwner(Creature&) {}
Wand::Wand(int kind, int bonus, int charges) : kind(kind), bonus(bonus), charges(charges) {}
bool Wand::canOccupy(int) const { return false; }
void Wand::applyToOwner(Creature&) {}
void Wand::rebuildNames() {}
Ring::Ring(int kind) : kind(kind) {}
bool Ring::canOccupy(int) const { return false; }
void Ring::applyToOwner(Creature&) {}
Candle::Candle(int turns) : turnsLeft(turns) {}
void Candle::rebuildNames() {}
Consumable::Consumable(int kind) : kind(kind) {}
