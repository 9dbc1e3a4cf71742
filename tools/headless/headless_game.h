#pragma once
// One game played without a window, exactly as the program would play it
// with the same clock reading and the same key presses.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/task.h"
#include "game/game_end.h"

class Dungeon;
class Game;

class HeadlessGame {
public:
    // Forgets every process-wide record of an earlier game, seeds the
    // generator (the clock when seed is none), allocates the console, builds
    // the Game and runs it to its first prompt without a key.
    explicit HeadlessGame(std::optional<std::uint32_t> seed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One key press, as the main loop hands it to the game.
    void press(const KeyEvent& key);

    // The game itself, for a snapshot taken or restored between keys.
    [[nodiscard]] Game& game() { return *game_; }
    // The world the game is played in.
    [[nodiscard]] const Dungeon& dungeon() const;
    [[nodiscard]] long turnsStarted() const;
    // Every message that reached the screen, in order, all of them.
    [[nodiscard]] const std::vector<std::string>& messages() const { return messages_; }
    [[nodiscard]] long keysPressed() const { return keysPressed_; }
    [[nodiscard]] const KeyEvent& lastKey() const { return key_; }

    // Dead from the blow that kills him (his death is still to be read).
    [[nodiscard]] Outcome outcome() const;
    // No key can change the frame any more: GAME OVER or THE END is shown.
    [[nodiscard]] bool over() const;
    // 1 to 5, as the status line shows it.
    [[nodiscard]] int level() const;
    // The player's decline, or the last the status line showed of it.
    [[nodiscard]] int decline() const;

    // One line of JSON: keys pressed, turns begun, level reached, outcome and
    // decline.
    [[nodiscard]] std::string summaryJson() const;

private:
    std::unique_ptr<Game> game_;
    // The game keeps pointing at the last key, as the program's entry does.
    KeyEvent key_{};
    std::vector<std::string> messages_;
    long keysPressed_ = 0;
};

[[nodiscard]] const char* outcomeName(Outcome outcome);
