#pragma once
// What hurt a creature, for the sentences about it and for what it leaves.

enum DamageKind : int {
    OrdinaryDamage = 0,
    FireDamage = 1,
    DisintegrationDamage = 2,
};
