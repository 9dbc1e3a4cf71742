#pragma once
// A saved game goes on by replaying its keys, and that replay is also what
// tells whether the game is over: so it is played before the game is shown
// (while the window opens), once. A game that is over is dropped there,
// unseen, and its save filed; one that goes on keeps the frame its last key
// composed until the window shows it.

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/catching_up.h"
#include "core/console.h"
#include "core/key_event.h"
#include "core/random.h"
#include "core/run_record.h"

// A game that says when no key can change its frame any more.
template <class Game>
concept EndingGame = requires(const Game& game) {
    { game.over() } -> std::same_as<bool>;
};

template <EndingGame Game> class CaughtUpGame {
public:
    CaughtUpGame() = default;
    CaughtUpGame(const CaughtUpGame&) = delete;
    CaughtUpGame& operator=(const CaughtUpGame&) = delete;

    // A game on seed, built with a console of columns x rows and brought to
    // the frame of its last key. True when it is over: then it is dropped,
    // as it is when it throws, and the run record is made fresh, as a
    // process starts with it.
    [[nodiscard]] bool play(std::uint32_t seed, const std::vector<KeyEvent>& keys, int columns,
                            int rows) {
        if (game_) {
            drop();
        }
        allocateConsole(columns, rows);
        seedRandom(seed);
        try {
            game_ = std::make_unique<Game>();
            catchUp(*game_, key_, keys);
        } catch (...) {
            drop();
            throw;
        }
        if (game_->over()) {
            drop();
            return true;
        }
        return false;
    }

    // A game was caught up and goes on.
    [[nodiscard]] bool holdsGame() const { return game_ != nullptr; }

    // Opening the window clears the console: the caught-up game's frame is
    // taken off before and put back after, every cell to be drawn.
    [[nodiscard]] ConsoleGrid takeFrame() { return std::exchange(runRecord().console, {}); }
    void putFrameBack(ConsoleGrid frame) {
        ConsoleGrid& console = runRecord().console;
        if (game_ && frame.columns == console.columns && frame.rows == console.rows) {
            console.cells = std::move(frame.cells);
            markConsoleDirty();
        }
    }

    // The game caught up, or, when there is none, a new one built now (once
    // the display is up); key is what it points at.
    [[nodiscard]] Game& game() {
        if (!game_) {
            game_ = std::make_unique<Game>();
        }
        return *game_;
    }
    [[nodiscard]] KeyEvent& key() { return key_; }

    // The game is gone, the record left as it stands.
    void end() { game_.reset(); }

private:
    void drop() {
        game_.reset();
        runRecord() = RunRecord{};
    }

    KeyEvent key_{};
    std::unique_ptr<Game> game_;
};
