#pragma once
// What hurt a creature, for the sentences about it and for what it leaves.

enum class DamageKind { Ordinary, Fire, Disintegration };
