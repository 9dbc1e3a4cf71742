#pragma once
// What the account of a finished game tells beyond the world it leaves: the
// monsters the player slew, by kind, and what killed him with what he had
// on him then (the sweep scatters it). Kept as the game runs; nothing that
// is drawn or drawn at random reads it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/kind_numbers.h"
#include "state/damage_kind.h"

class Creature;

struct CarriedItem {
    std::string name; // as the item list shows it, with its tag
    int slot = -1;    // the equipment slot it is in, or -1
};

struct PlayerDeath {
    // The kind of the creature whose blow it was; none when it came from
    // nowhere. The player's own kind when it was his own doing.
    std::optional<int> killerKind;
    DamageKind damageKind = DamageKind::Ordinary;
    std::vector<CarriedItem> carried;
};

struct GameTally {
    // Only the player's kills: what monsters do to each other is not his.
    std::array<int, KIND_COUNT> slainByKind{};
    std::optional<PlayerDeath> death;

    // Called by the blow that takes the last hit points of target.
    void noteDeath(const Creature* source, const Creature& target, DamageKind damageKind);
};

// Every item creature carries, in inventory order, with where it is worn.
[[nodiscard]] std::vector<CarriedItem> carriedItems(const Creature& creature);
