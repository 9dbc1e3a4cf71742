#pragma once
// The program's run from start to end: display up, game built, the 20 ms
// loop until the window closes, game gone, display down. Any standard
// exception on the way ends the run with the fatal error box.

#include <exception>
#include <string>

#include "engine/task.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/fatal_error.h"
#include "platform/main_loop.h"

// Title, file names and console size; nothing is read at run time.
[[nodiscard]] DisplayConfig builtInDisplayConfig();

// The text of the fatal error box for an exception's message.
[[nodiscard]] std::string fatalErrorText(const std::string& what, const std::string& title);

// Game is constructed once the display is up and offers update(bool
// keyAvailable, KeyEvent* key); it is destroyed before the display shuts
// down, also when an exception ends the run. Always returns 0.
template <class Game> int runProgram(const DisplayConfig& config) {
    try {
        initDisplay(config);
        Game game;
        KeyEvent key;
        game.update(false, &key);
        while (pollAndPresent()) {
            waitForNextFrame();
            if (takeKey(key)) {
                game.update(true, &key);
            }
        }
    } catch (const std::exception& error) {
        reportFatalError(fatalErrorText(error.what(), config.title));
    }
    shutdownDisplay();
    return 0;
}
