#pragma once
// The creature kinds by number: the rows of the kind table, the index of the
// per-game record of kinds seen, and what the level builder and the effects
// ask for.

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
