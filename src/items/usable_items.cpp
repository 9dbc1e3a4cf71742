/*
 * Defines the activation members of Wand, Candle and Consumable. Wand always asks for a direction;
 * Wand and Candle clear exhausted and refuse activation.
 */
#include "items/item.h"

bool Wand::canActivate(bool& exhausted) const {
    exhausted = false;
    return false;
}
bool Wand::needsDirection() const { return true; }
std::string Wand::directionPrompt() const { return "Which direction?"; }
void Wand::activate(Creature&, int, int) {}
void Candle::applyToOwner(Creature&) {}
bool Candle::canActivate(bool& exhausted) const {
    exhausted = false;
    return false;
}
void Candle::activate(Creature&, int, int) {}
void Candle::onDropped() {}
// Unlike the others, this leaves exhausted unwritten, so the caller's value stands.
bool Consumable::canActivate(bool&) const { return true; }
void Consumable::activate(Creature&, int, int) {}
