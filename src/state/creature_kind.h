#pragma once
// The eighteen creature kinds and the three equipment slots.

#include <array>

#include "core/console.h"
#include "core/kind_numbers.h"

enum Ability : int {
    Poisonous = 1,
    ExtraMove = 2,
    BreathesFire = 4,
    TailSpines = 8,
    SummonsSpiders = 16,
};

enum Trait : int {
    PoisonResistant = 1,
    FireResistant = 2,
    Invisible = 4,
};

enum class Behaviour { Wanderer, Guardian, Territorial, Homebound };

// What a Guardian says the first time it sees an intruder near home.
enum class GuardianWarning { None, Growl, Roar };

// The items a creature is built with when kits are given.
enum class StartingKit {
    None,
    SometimesArmed, // goblin, skeleton: a plain weapon half of the time
    AlwaysArmed,    // hobgoblin: a weapon, +1 one time in three
    Player,
    Witch,
};

struct CreatureKind {
    const char* name;
    const char* definiteName;
    const char* possessiveName;
    bool pluralName;
    const char* description;
    char glyph;
    ColourPair colours;
    int hitChance;
    int damageMin;
    int damageMax;
    int abilities;
    StartingKit startingKit;
    int hitPointsMin;
    int hitPointsMax;
    int traits;
    Behaviour behaviour;
    GuardianWarning warning;
};

// Indexed by the kind number.
extern const std::array<CreatureKind, KIND_COUNT> CREATURE_KINDS;

// One row per equipment slot: its name in the item list and the verb phrases
// of the equip sentences.
struct EquipmentSlot {
    const char* name;
    const char* equipYou;
    const char* equipThirdPerson;
    const char* removeYou;
    const char* removeThirdPerson;
};

inline constexpr int SLOT_COUNT = 3;
inline constexpr int HELD_SLOT = 0;
inline constexpr int LEFT_HAND_SLOT = 1;
inline constexpr int RIGHT_HAND_SLOT = 2;
// Indexed by the slot number.
extern const std::array<EquipmentSlot, SLOT_COUNT> EQUIPMENT_SLOTS;
