#pragma once
// The eighteen creature kinds, their special attacks and the three equipment
// slots.

#include <array>
#include <string>

#include "core/console.h"
#include "state/damage_kind.h"

// The kinds by number: the rows of the kind table, the index of the per-game
// record of kinds seen, and what the level builder and the effects ask for.
inline constexpr int KIND_COUNT = 18;

inline constexpr int GIANT_CENTIPEDE_KIND = 0;
inline constexpr int SNAKE_KIND = 1;
inline constexpr int GIANT_ANT_KIND = 2;
inline constexpr int GIANT_BEETLE_KIND = 3;
inline constexpr int GIANT_SPIDER_KIND = 4;
inline constexpr int BEAR_KIND = 5;
inline constexpr int GIANT_MANTIS_KIND = 6;
inline constexpr int GRIFFON_KIND = 7;
inline constexpr int TROLL_KIND = 8;
inline constexpr int DRAGON_KIND = 9;
inline constexpr int MANTICORE_KIND = 10;
inline constexpr int WRAITH_KIND = 11;
inline constexpr int PLAYER_KIND = 12;
inline constexpr int GOBLIN_KIND = 13;
inline constexpr int HOBGOBLIN_KIND = 14;
inline constexpr int SKELETON_KIND = 15;
inline constexpr int MUMMY_KIND = 16;
inline constexpr int WITCH_KIND = 17;

enum Ability : int {
    Poisonous = 1,
    ExtraMove = 2,
};

// What a special attack does; the effects dispatch on it (rules/effects.h).
enum class SpecialEffect { None, FireBolt, TailSpines, SummonSpiders };

// A monster's special attack, used on a full turn in which it sees its target.
struct SpecialAttack {
    SpecialEffect effect = SpecialEffect::None;
    // Aimed along one of the eight lines with nothing of its own side in
    // between, from no fewer than minimumRange squares; unaimed needs no line.
    bool aimed = false;
    int minimumRange = 0;
    // Turns before the next use: cooldownBase + randomBelow(cooldownSpread),
    // drawn after the attack's own draws; no draw when the spread is 0.
    int cooldownBase = 0;
    int cooldownSpread = 0;
    // What each creature it strikes takes.
    DamageRoll damage{};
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
    // Its own row's position in the table; a test holds the two together.
    int number;
    const char* name;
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
    SpecialAttack special{};
    // The name takes plural verbs ("hit" for "hits"); no kind's does yet.
    bool pluralName = false;
};

// Indexed by the kind number.
extern const std::array<CreatureKind, KIND_COUNT> CREATURE_KINDS;

// The name as a sentence's subject or object: "the giant centipede".
[[nodiscard]] std::string definiteName(const CreatureKind& kind);
// "the giant centipede's".
[[nodiscard]] std::string possessiveName(const CreatureKind& kind);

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
