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

enum Behaviour : int {
    Wanderer = 0,
    Guardian = 1,
    Territorial = 2,
    Homebound = 3,
};

// What a Guardian says the first time it sees an intruder near home.
enum GuardianWarning : int {
    NoWarning = 0,
    Growl = 1,
    Roar = 2,
};

// The items a creature is built with when kits are given.
enum StartingKit : int {
    NoKit = 0,
    SometimesArmedKit = 1, // goblin, skeleton: a plain weapon half of the time
    AlwaysArmedKit = 2,    // hobgoblin: a weapon, +1 one time in three
    PlayerKit = 3,
    WitchKit = 4,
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
    int startingKit;
    int hitPointsMin;
    int hitPointsMax;
    int traits;
    int behaviour;
    int warning;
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
