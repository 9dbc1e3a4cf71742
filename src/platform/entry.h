#pragma once
// The program's run from start to end: display up, game built, the loop (a
// key answered at once, 20 ms a turn while something moves by itself, asleep
// while nothing moves) until the window closes, game gone, display down. Any
// standard exception on the way ends the run with the fatal error box.

#include <concepts>
#include <exception>
#include <string>
#include <utility>

#include "core/caught_up_game.h"
#include "core/key_event.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/fatal_error.h"
#include "platform/main_loop.h"

// Title, file names and console size; nothing is read at run time.
[[nodiscard]] DisplayConfig builtInDisplayConfig();

// The text of the fatal error box for an exception's message.
[[nodiscard]] std::string fatalErrorText(const std::string& what, const std::string& title);

// The process's exit code: 0 when the player closed the window, 1 when the
// run ended in the fatal error box, so that a failure never passes for a
// success.
inline constexpr int EXIT_CLOSED = 0;
inline constexpr int EXIT_FAILED = 1;

// What the platform needs of a game: made with nothing once the display is
// up (or before it, to catch up with a save: see below), then handed each key by update(true, key),
// or update(false, key) to draw its first frame without one; it keeps pointing at key. Drawing goes
// to the console, which the platform presents.
template <class Game>
concept PlayableGame = std::default_initializable<Game> && std::destructible<Game> &&
    requires(Game& game, const KeyEvent* key) {
    { game.update(true, key) } -> std::same_as<void>;
};

// The keys the player presses, handed to the game as they come, one an
// iteration.
struct PlayerKeys {
    template <class Game> void start(Game& game, KeyEvent& key) { game.update(false, &key); }
    template <class Game> void handTo(Game& game, KeyEvent& key) {
        if (takeKey(key)) {
            game.update(true, &key);
        }
    }
};

// The loop's game when the keys own the game they show: a replay that seeks
// builds and restores its game itself.
struct NoGame {
    void update(bool /*keyAvailable*/, const KeyEvent* /*key*/) {}
};

// Keys that arrive on their own, not from the window (a replay's), say so
// with moving(): while they move, the loop keeps its 20 ms pace even when the
// window is quiet. Keys without it come from the player alone.
template <class Keys> [[nodiscard]] bool keysMoving(const Keys& keys) {
    if constexpr (requires { keys.moving(); }) {
        return keys.moving();
    } else {
        return false;
    }
}

// Game is constructed once the display is up; it is destroyed before the
// display shuts down, also when an exception ends the run.
// keys.start(game, key) makes its first frame (update without a key, or
// more); after each pause of the loop, keys.handTo(game, key) hands the game
// what keys it has, each through key, which the game keeps pointing at.
// Returns the exit code.
template <class Game, class Keys>
[[nodiscard]] int runProgram(const DisplayConfig& config, Keys& keys) {
    // Checked here rather than in the template's head, which would change
    // the name the web build's list of pausing functions knows it by.
    static_assert(PlayableGame<Game>, "the platform plays a game through update");
    int exitCode = EXIT_CLOSED;
    try {
        initDisplay(config);
        Game game;
        KeyEvent key;
        keys.start(game, key);
        while (pollAndPresent()) {
            waitForNextFrame(keysMoving(keys));
            keys.handTo(game, key);
        }
    } catch (const std::exception& error) {
        reportFatalError(fatalErrorText(error.what(), config.title));
        exitCode = EXIT_FAILED;
    }
    shutdownDisplay();
    return exitCode;
}

// The same run with a game that may stand caught up with a save before the
// display came up, or while it opened (core/caught_up_game.h, and
// openWindowBeside): it goes on, on the frame its
// last key composed; without one, a new game is built once the display is
// up. The web build plays its saved games through the runProgram above.
template <class Game, class Keys>
[[nodiscard]] int runProgram(const DisplayConfig& config, Keys& keys,
                             CaughtUpGame<Game>& caughtUp) {
    static_assert(PlayableGame<Game>, "the platform plays a game through update");
    int exitCode = EXIT_CLOSED;
    try {
        ConsoleGrid frame = caughtUp.takeFrame();
        initDisplay(config);
        caughtUp.putFrameBack(std::move(frame));
        keys.start(caughtUp.game(), caughtUp.key());
        while (pollAndPresent()) {
            waitForNextFrame(keysMoving(keys));
            keys.handTo(caughtUp.game(), caughtUp.key());
        }
    } catch (const std::exception& error) {
        reportFatalError(fatalErrorText(error.what(), config.title));
        exitCode = EXIT_FAILED;
    }
    caughtUp.end();
    shutdownDisplay();
    return exitCode;
}

template <class Game> [[nodiscard]] int runProgram(const DisplayConfig& config) {
    PlayerKeys keys;
    return runProgram<Game>(config, keys);
}
