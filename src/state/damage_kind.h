#pragma once
// What hurt a creature, for the sentences about it and for what it leaves.

enum class DamageKind { Ordinary, Fire, Disintegration };

// One blow of an effect: base + randomBelow(spread), one draw (none when the
// spread is 0).
struct DamageRoll {
    int base = 0;
    int spread = 0;
    DamageKind kind = DamageKind::Ordinary;
};

// The fire bolt, the dragon's breath and the wand of fire alike.
inline constexpr DamageRoll FIRE_BOLT_DAMAGE{.base = 25, .spread = 6, .kind = DamageKind::Fire};
// Fire resistance takes this much off every burn.
inline constexpr int FIRE_RESISTED = 20;
