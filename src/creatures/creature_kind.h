#pragma once
// The eighteen creature kinds and the three equipment slots.

#include <array>

#include "platform/console.h"
#include "world/dungeon.h"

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

extern const std::array<CreatureKind, KIND_COUNT> CREATURE_KINDS;

inline constexpr int GIANT_SPIDER_KIND = 4;
inline constexpr int PLAYER_KIND = 12;
inline constexpr int WITCH_KIND = 17;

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
extern const std::array<EquipmentSlot, SLOT_COUNT> EQUIPMENT_SLOTS;
