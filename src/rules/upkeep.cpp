/*
 * Runs a creature's upkeep for one turn in a fixed order: stats from carried items, candle
 * burning, regeneration, poison or decline, then the cooldown. declineText picks the message that
 * matches the player's weight limit.
 */
#include "rules/upkeep.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/message_log.h"
#include "core/text.h"
#include "state/creature.h"
#include "state/item.h"
#include "state/phrasing.h"

namespace {

// Each poisoned turn adds this much decline to any creature, where an unpoisoned player gains only
// one and an unpoisoned monster none.
constexpr int POISONED_DECLINE = 5;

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

void recompute(Creature& creature) {
    creature.recomputeStats();
    // After the stats: a candle's last turn still hides its carrier.
    for (const std::unique_ptr<Item>& item : creature.inventory) {
        if (item->burnTurn() && creature.isVisibleOrPlayer()) {
            postMessage(candleText(creature, *item, CandleAction::RunsOut));
        }
    }

    // The dead do not heal: a body must stay dead until the sweep takes it.
    if (creature.hitPoints > 0) {
        // Hit points come in fractions: the counter gains maxHitPoints each turn and every
        // REGENERATION_STEP of it is one point, so a creature with twice the maximum heals twice
        // as fast.
        creature.regenCounter += creature.maxHitPoints;
        while (creature.regenCounter >= REGENERATION_STEP) {
            ++creature.hitPoints;
            creature.regenCounter -= REGENERATION_STEP;
        }
        if (creature.hitPoints >= creature.maxHitPoints) {
            // At full health the leftover is dropped, so no healing is banked against later
            // damage.
            creature.hitPoints = creature.maxHitPoints;
            creature.regenCounter = 0;
        }
    }

    // Read before decline changes, so that a fall in the limit can be detected afterwards.
    const int oldLimit = creature.weightLimit();
    if (creature.poisonTurns > 0) {
        creature.decline += POISONED_DECLINE;
        --creature.poisonTurns;
        if (creature.poisonTurns == 0 && creature.isPlayer()) {
            postMessage(recoveredText(creature));
        }
    } else if (creature.isPlayer()) {
        ++creature.decline;
    }
    creature.decline = std::min(creature.decline, MAX_DECLINE);
    if (creature.isPlayer() && creature.weightLimit() < oldLimit) {
        postMessage(declineText(creature));
    }

    if (creature.specialCooldown > 0) {
        --creature.specialCooldown;
    }
}

std::string declineText(const Creature& creature) {
    const int limit = creature.weightLimit();
    // For example a limit of 11 picks index 3; a limit of 16 or more picks the last text, and 8 or
    // less the first.
    const int index =
        std::clamp(limit - DECLINE_TEXT_BASE_LIMIT, 0, static_cast<int>(DECLINE_TEXTS.size()) - 1);
    return std::string(DECLINE_TEXTS[static_cast<size_t>(index)]) + " [weight limit " +
           intToText(limit) + "]";
}
