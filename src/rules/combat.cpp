#include "rules/combat.h"

#include <algorithm>

#include "core/message_log.h"
#include "core/random.h"
#include "state/creature.h"
#include "state/item.h"
#include "state/phrasing.h"

namespace {

constexpr int SHORTEST_POISONING = 10;
constexpr int POISONING_SPREAD = 11; // 10 to 20 turns

} // namespace

// Tasks run last pushed first, so the pushes below come in reverse of what
// the player reads: the hit, then what the damage does, then the poisoning.
void attack(Creature& attacker, Creature& defender) {
    const bool shown = attacker.isVisibleOrPlayer() || defender.isVisibleOrPlayer();
    const int roll = randomBelow(100);
    if (roll >= attacker.kindInfo().hitChance) {
        if (shown) {
            postMessage(attackText(attacker, defender, false, 0));
        }
        defender.controller.provoke(&attacker);
        return;
    }
    const int damage =
        attacker.damageMin + randomBelow(attacker.damageMax - attacker.damageMin + 1);
    if ((attacker.kindAbilities() & Poisonous) != 0 && !defender.resistsPoison) {
        const int turns = SHORTEST_POISONING + randomBelow(POISONING_SPREAD);
        pushTask(PoisonTask(&attacker, &defender, turns));
        // Even unseen: the player feels the poison, or hears of it.
        postMessage(poisonedText(attacker, defender, turns));
    }
    pushTask(DamageTask(&attacker, &defender, DamageKind::Ordinary, damage));
    if (shown) {
        postMessage(attackText(attacker, defender, true, damage));
    }
}

void DamageTask::run(const KeyEvent* /*key*/) {
    const int old = target->hitPoints;
    target->hitPoints = old - amount;
    const int third = target->maxHitPoints / 3;
    if (target->hitPoints <= 0 && old > 0) {
        target->dungeon->tally.noteDeath(source, *target, damageKind);
        if (target->isVisibleOrPlayer()) {
            if (target->isPlayer()) {
                // His death must be read, not skipped with the next key.
                pushTask(MessageFlushTask(true));
            }
            postMessage(deathText(source, *target, damageKind));
        }
        if (damageKind == DamageKind::Disintegration) {
            target->equipped.fill(nullptr);
            target->inventory.clear();
        }
    } else if (target->hitPoints <= third && old > third &&
               (target->isPlayer() || randomBelow(2) == 0) && target->isVisibleOrPlayer()) {
        postMessage(woundedText(source, *target, damageKind));
    }
    if (source != nullptr) {
        target->controller.provoke(source);
    }
}

void PoisonTask::run(const KeyEvent* /*key*/) {
    target->poisonTurns = std::max(target->poisonTurns, turns);
    if (source != nullptr) {
        target->controller.provoke(source);
    }
}
