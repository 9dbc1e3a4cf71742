#pragma once
// Where a game stands as its screen shows it, asked the same way by all that
// play one to its end: the headless runner, the web page, and the replay that
// files a finished game.

class Game;

enum class Outcome { Playing, Dead, Won };

// Won once THE END is shown; Dead from the blow that kills him (his death is
// still to be read); else Playing.
[[nodiscard]] Outcome gameOutcome(const Game& game);
// No key can change the frame any more: GAME OVER or THE END is shown.
[[nodiscard]] bool gameOver(const Game& game);
// 1 to 5, as the status line shows it: the last descent takes the depth one
// past the last level.
[[nodiscard]] int levelReached(const Game& game);
