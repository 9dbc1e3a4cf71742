/*
 * Both tables are value-initialised: every name is null and every number is zero.
 */
#include "creatures/creature_kind.h"

const std::array<CreatureKind, KIND_COUNT> CREATURE_KINDS{};
const std::array<EquipmentSlot, SLOT_COUNT> EQUIPMENT_SLOTS{};
