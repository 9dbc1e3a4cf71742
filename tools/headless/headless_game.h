#pragma once
// One game played without a window, exactly as the program would play it
// with the same clock reading and the same key presses.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/task.h"

class Dungeon;

class HeadlessGame {
public:
    // Forgets every process-wide record of an earlier game, seeds the
    // generator (the clock when seed is none), allocates the console, builds
    // the Dungeon and runs it to its first prompt without a key.
    explicit HeadlessGame(std::optional<std::uint32_t> seed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One key press, as the main loop hands it to the game.
    void press(const KeyEvent& key);

    [[nodiscard]] const Dungeon& dungeon() const { return *dungeon_; }

private:
    std::unique_ptr<Dungeon> dungeon_;
    // The game keeps pointing at the last key, as the program's entry does.
    KeyEvent key_{};
};
