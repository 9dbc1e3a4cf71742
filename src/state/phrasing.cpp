/*
 * Builds the game's sentences about creatures by joining a subject name, a verb phrase chosen by
 * agreement and the rest of the clause, then upper-casing the first letter. The player is always
 * "you" with plural verbs. A creature that is not visible is "something" with singular verbs. A
 * visible creature takes its kind's definite name, and its verb number follows its kind's plural
 * flag. Several builders take a source, turn count or damage kind that they never read.
 */
#include "state/phrasing.h"

#include <cassert>

#include "core/text.h"
#include "state/creature.h"
#include "state/damage_kind.h"
#include "state/item.h"

namespace {

// Only a to z change; names never start with anything else that needs it.
[[nodiscard]] std::string capitalised(std::string text) {
    // Only the first byte is examined, so "you" becomes "You", while text that starts with a
    // capital, digit or punctuation mark is left unchanged.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text;
}

// The verb phrase that agrees with subject.
[[nodiscard]] const char* agreeing(const Creature& subject, const char* plural,
                                   const char* singular) {
    // Uses the same rule as usesPluralVerb, so the player gets " hit " and an unseen monster gets
    // " hits ".
    return usesPluralVerb(subject) ? plural : singular;
}

// subject + verb phrase, capitalised.
[[nodiscard]] std::string sentence(const Creature& subject, const char* plural,
                                   const char* singular) {
    // Capitalises only after joining, so the verb phrase's own first letter is never touched; for
    // the player, " are poisoned!" gives "You are poisoned!".
    return capitalised(subjectName(subject) + agreeing(subject, plural, singular));
}

// For 7 this gives " [7]", which builders place after the object and before the closing mark.
[[nodiscard]] std::string damageNote(int damage) {
    return " [" + intToText(damage) + "]";
}

} // namespace

// The player check comes before visibility, so the player is "you" even while invisible.
std::string subjectName(const Creature& creature) {
    if (creature.isPlayer()) {
        return "you";
    }
    return creature.isVisible() ? definiteName(creature.kindInfo()) : "something";
}

std::string possessiveOf(const Creature& creature) {
    if (creature.isPlayer()) {
        return "your";
    }
    return creature.isVisible() ? possessiveName(creature.kindInfo()) : "something's";
}

// Matches subjectName: an unseen non-player is "something" and so always takes the singular, while
// a visible one takes the plural only when its kind's pluralName is set.
bool usesPluralVerb(const Creature& creature) {
    if (creature.isPlayer()) {
        return true;
    }
    return creature.isVisible() && creature.kindInfo().pluralName;
}

// Only a hit carries the damage note; with an unseen attacker this gives "Something hits you [3]."
// but "Something misses you.".
std::string attackText(const Creature& attacker, const Creature& defender, bool hit, int damage) {
    if (hit) {
        return capitalised(subjectName(attacker) + agreeing(attacker, " hit ", " hits ") +
                           subjectName(defender) + damageNote(damage) + ".");
    }
    return capitalised(subjectName(attacker) + agreeing(attacker, " miss ", " misses ") +
                       subjectName(defender) + ".");
}

std::string poisonedText(const Creature& /*attacker*/, const Creature& target, int /*turns*/) {
    return sentence(target, " are poisoned!", " is poisoned!");
}

std::string burnedText(const Creature& /*source*/, const Creature& target, int damage) {
    return sentence(target, " are burned", " is burned") + damageNote(damage) + "!";
}

std::string spineText(const Creature& /*source*/, const Creature& target, int damage) {
    return sentence(target, " are hit by a spine", " is hit by a spine") + damageNote(damage) + "!";
}

std::string woundedText(const Creature* /*source*/, const Creature& target,
                        DamageKind /*damageKind*/) {
    return sentence(target, " are badly wounded.", " is badly wounded.");
}

// Only the damage kind picks the wording, and source may be null because it is never read; an
// unknown kind asserts in debug builds and otherwise returns an empty string.
std::string deathText(const Creature* /*source*/, const Creature& target, DamageKind damageKind) {
    switch (damageKind) {
    case DamageKind::Fire:
        return sentence(target, " are toast!", " is toast!");
    case DamageKind::Disintegration:
        return sentence(target, " are disintegrated!", " is disintegrated!");
    case DamageKind::Ordinary:
        return sentence(target, " die.", " dies.");
    }
    assert(false && "no such damage kind");
    return {};
}

// None yields an empty string, which a caller can treat as nothing to say.
std::string warningText(const Creature& monster, const Creature& target, GuardianWarning warning) {
    switch (warning) {
    case GuardianWarning::Growl:
        return sentence(monster, " growl at ", " growls at ") + subjectName(target) + ".";
    case GuardianWarning::Roar:
        return sentence(monster, " roar at ", " roars at ") + subjectName(target) + ".";
    case GuardianWarning::None:
        return {};
    }
    assert(false && "no such warning");
    return {};
}

std::string pickUpText(const Creature& creature, const Item& item) {
    return sentence(creature, " pick up a ", " picks up a ") + item.name + ".";
}

std::string dropText(const Creature& creature, const Item& item) {
    return sentence(creature, " drop a ", " drops a ") + item.name + ".";
}

// slot indexes EQUIPMENT_SLOTS without a bounds check, so it must be a valid slot; unlike the
// other builders, the verb comes from that row, and spaces are added on both sides of it.
std::string equipText(const Creature& creature, const Item& item, int slot, bool removing) {
    const EquipmentSlot& row = EQUIPMENT_SLOTS[static_cast<size_t>(slot)];
    const char* verb = removing ? agreeing(creature, row.removeYou, row.removeThirdPerson)
                                : agreeing(creature, row.equipYou, row.equipThirdPerson);
    return capitalised(subjectName(creature) + " " + verb + " " + item.name + ".");
}

// RunsOut is phrased through the owner's possessive rather than as an act, so for the player it
// starts "Your ".
std::string candleText(const Creature& creature, const Item& candle, CandleAction action) {
    switch (action) {
    case CandleAction::Light:
        return sentence(creature, " light a ", " lights a ") + candle.name + ".";
    case CandleAction::PutOut:
        return sentence(creature, " put out a ", " puts out a ") + candle.name + ".";
    case CandleAction::RunsOut:
        return capitalised(possessiveOf(creature) + " " + candle.name + " runs out.");
    }
    assert(false && "no such candle action");
    return {};
}

std::string healedText(const Creature& creature) {
    // The two phrases differ in verb as well as agreement: the player, and any plural-named kind,
    // "feel much better", while others "looks much better".
    return sentence(creature, " feel much better.", " looks much better.");
}

std::string recoveredText(const Creature& creature) {
    return sentence(creature, " recover from the poison.", " recovers from the poison.");
}

std::string spinesLaunchedText(const Creature& creature) {
    return sentence(creature, " launch tail spines.", " launches tail spines.");
}
