#pragma once
// The version of the game's rules and draws. A recording is a seed and keys,
// which make the same game only under the same rules: a recording keeps the
// version it was played under, and a saved game of another is never
// replayed as if it were this one.
//
// Bump it with any change that alters a game played from a seed and keys,
// that is whenever the game corpus or the seed catalogue is renewed.
inline constexpr int RULES_VERSION = 1;
