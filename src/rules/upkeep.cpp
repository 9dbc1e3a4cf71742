#include <algorithm>
#include <array>

#include "state/creature.h"
#include "state/phrasing.h"
#include "state/item.h"
#include "core/text.h"
#include "core/message_log.h"

namespace {

constexpr int MONSTER_WEIGHT_LIMIT = 16;
constexpr int YOUNG_WEIGHT_LIMIT = 16;
constexpr int LOWEST_WEIGHT_LIMIT = 2;
constexpr int DECLINE_PER_STEP = 50;
// Past this many steps, each further step costs only every other time.
constexpr int FAST_DECLINE_STEPS = 10;
constexpr int MAX_DECLINE = 9999;
constexpr int POISONED_DECLINE = 5;
constexpr int REGENERATION_STEP = 125;

// Indexed by weight limit - 8, clamped to 0..7.
constexpr std::array<const char*, 8> DECLINE_TEXTS{
    "You despair at your weakness.",
    "You feel weak and frail.  You wish you never betted away that 'Amulet of Yendor' thingy.",
    "Your back is worsening.  Think you'll have to skip the after-adventure party!",
    "More aches and pains develop.  You used to be able to carry far more loot than this!",
    "All this exercise is exhausting - but you worry about the fate of your grandchildren.",
    "You feel a shooting pain in your back again.  It wasn't like this back in the day!",
    "You feel stiff due to arthritis.  Too many years burning the candle at both ends.",
    "You feel a sudden twinge of pain in your back.  You aren't sure you can carry on with all "
    "this stuff!",
};
constexpr int DECLINE_TEXT_BASE_LIMIT = 8;

} // namespace

void Creature::recompute() {
    const CreatureKind& row = kindInfo();
    carriedWeight = 0;
    damageMin = 0;
    damageMax = 0;
    unarmed = true;
    resistsFire = (row.traits & FireResistant) != 0;
    resistsPoison = (row.traits & PoisonResistant) != 0;
    detectsMonsters = false;
    invisible = (row.traits & Invisible) != 0;

    for (const std::unique_ptr<Item>& item : inventory) {
        carriedWeight += item->weight;
        item->applyToOwner(*this);
    }
    if (unarmed) {
        damageMin += row.damageMin;
        damageMax += row.damageMax;
    }

    // The dead do not heal: a body must stay dead until the sweep takes it.
    if (hitPoints > 0) {
        regenCounter += maxHitPoints;
        while (regenCounter >= REGENERATION_STEP) {
            ++hitPoints;
            regenCounter -= REGENERATION_STEP;
        }
        if (hitPoints >= maxHitPoints) {
            hitPoints = maxHitPoints;
            regenCounter = 0;
        }
    }

    const int oldLimit = weightLimit();
    if (poisonTurns > 0) {
        decline += POISONED_DECLINE;
        --poisonTurns;
        if (poisonTurns == 0 && isPlayer()) {
            postMessage(recoveredText(*this));
        }
    } else if (isPlayer()) {
        ++decline;
    }
    decline = std::min(decline, MAX_DECLINE);
    if (isPlayer() && weightLimit() < oldLimit) {
        postMessage(declineText(*this));
    }

    if (specialCooldown > 0) {
        --specialCooldown;
    }
}

int Creature::weightLimit() const {
    if (!isPlayer()) {
        return MONSTER_WEIGHT_LIMIT;
    }
    // Truncates toward zero, so a decline just below 0 still counts as none.
    int steps = decline / DECLINE_PER_STEP;
    if (steps > FAST_DECLINE_STEPS) {
        steps = FAST_DECLINE_STEPS + (steps - FAST_DECLINE_STEPS) / 2;
    }
    return std::max(YOUNG_WEIGHT_LIMIT - steps, LOWEST_WEIGHT_LIMIT);
}

std::string declineText(const Creature& creature) {
    const int limit = creature.weightLimit();
    const int index =
        std::clamp(limit - DECLINE_TEXT_BASE_LIMIT, 0, static_cast<int>(DECLINE_TEXTS.size()) - 1);
    return std::string(DECLINE_TEXTS[static_cast<size_t>(index)]) + " [weight limit " +
           intToText(limit) + "]";
}
