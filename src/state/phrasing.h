/*
 * Declares the sentence builders for combat, status, item and candle events, along with the three
 * helpers that choose a creature's name, possessive and verb number. Builders take const
 * references to the creatures involved, or a pointer where the source may be absent, as for wounds
 * and deaths. Each returns a newly built string.
 */
#pragma once
// Every sentence about creatures. Builders return the finished sentence with
// its first letter upper-cased; the caller decides whether to post it.

#include <string>

#include "state/creature_kind.h"
#include "state/damage_kind.h"

class Creature;
class Item;

// Gives what a creature is called as subject or object: "you", "something" when unseen, or its
// kind's definite name.
[[nodiscard]] std::string subjectName(const Creature& creature);
[[nodiscard]] std::string possessiveOf(const Creature& creature);
// True for the player and for a visible creature of a plural-named kind; every builder's verb
// choice follows this.
[[nodiscard]] bool usesPluralVerb(const Creature& creature);

[[nodiscard]] std::string attackText(const Creature& attacker, const Creature& defender, bool hit,
                                     int damage);
[[nodiscard]] std::string poisonedText(const Creature& attacker, const Creature& target, int turns);
[[nodiscard]] std::string burnedText(const Creature& source, const Creature& target, int damage);
[[nodiscard]] std::string spineText(const Creature& source, const Creature& target, int damage);
[[nodiscard]] std::string woundedText(const Creature* source, const Creature& target,
                                      DamageKind damageKind);
[[nodiscard]] std::string deathText(const Creature* source, const Creature& target,
                                    DamageKind damageKind);
[[nodiscard]] std::string warningText(const Creature& monster, const Creature& target,
                                      GuardianWarning warning);
[[nodiscard]] std::string pickUpText(const Creature& creature, const Item& item);
[[nodiscard]] std::string dropText(const Creature& creature, const Item& item);
[[nodiscard]] std::string equipText(const Creature& creature, const Item& item, int slot,
                                    bool removing);
// RunsOut is the only action not phrased as something the creature itself does.
enum class CandleAction { Light, PutOut, RunsOut };
[[nodiscard]] std::string candleText(const Creature& creature, const Item& candle,
                                     CandleAction action);
[[nodiscard]] std::string healedText(const Creature& creature);
[[nodiscard]] std::string recoveredText(const Creature& creature);
[[nodiscard]] std::string spinesLaunchedText(const Creature& creature);
