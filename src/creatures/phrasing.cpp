/*
 * Holds the sentence builders for creature names, combat, items and recovery. Each returns an
 * empty string and usesPluralVerb returns false, so any message built from them comes out empty.
 */
#include "creatures/phrasing.h"

std::string subjectName(const Creature&) { return {}; }
std::string possessiveOf(const Creature&) { return {}; }
bool usesPluralVerb(const Creature&) { return false; }
std::string attackText(const Creature&, const Creature&, bool, int) { return {}; }
std::string poisonedText(const Creature&, const Creature&, int) { return {}; }
std::string burnedText(const Creature&, const Creature&, int) { return {}; }
std::string spineText(const Creature&, const Creature&, int) { return {}; }
// woundedText and deathText are the only builders that take the attacker by pointer rather than by
// reference.
std::string woundedText(const Creature*, const Creature&, int) { return {}; }
std::string deathText(const Creature*, const Creature&, int) { return {}; }
std::string warningText(const Creature&, const Creature&, int) { return {}; }
std::string pickUpText(const Creature&, const Item&) { return {}; }
std::string dropText(const Creature&, const Item&) { return {}; }
std::string equipText(const Creature&, const Item&, int, bool) { return {}; }
std::string candleText(const Creature&, const Item&, int) { return {}; }
std::string healedText(const Creature&) { return {}; }
std::string recoveredText(const Creature&) { return {}; }
std::string spinesLaunchedText(const Creature&) { return {}; }
