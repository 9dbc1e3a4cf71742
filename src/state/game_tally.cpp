/*
 * Records a finished game's account as creatures die. A player's death stores the killer's kind,
 * the damage kind and his items as carriedItems lists them; a death dealt by the player counts
 * toward the victim's kind.
 */
#include "state/game_tally.h"

#include "state/creature.h"
#include "state/item.h"

void GameTally::noteDeath(const Creature* source, const Creature& target, DamageKind damageKind) {
    if (target.isPlayer()) {
        // A later death of the player replaces this record, and a null source leaves killerKind
        // empty.
        death = PlayerDeath{.killerKind =
                                source != nullptr ? std::optional<int>(source->kind) : std::nullopt,
                            .damageKind = damageKind,
                            .carried = carriedItems(target)};
    } else if (source != nullptr && source->isPlayer()) {
        ++slainByKind[static_cast<std::size_t>(target.kind)];
    }
}

std::vector<CarriedItem> carriedItems(const Creature& creature) {
    std::vector<CarriedItem> items;
    for (const std::unique_ptr<Item>& item : creature.inventory) {
        CarriedItem carried{.name = item->displayName, .slot = -1};
        if (!item->tag.empty()) {
            carried.name += " " + item->tag;
        }
        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            // The scan compares pointers, so an item held in no slot keeps -1.
            if (creature.equipped[static_cast<std::size_t>(slot)] == item.get()) {
                carried.slot = slot;
            }
        }
        items.push_back(std::move(carried));
    }
    return items;
}
