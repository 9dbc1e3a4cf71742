#pragma once
// The running game: the world it is played in and what belongs to one run of
// it (the order of the level themes, the turns begun, the status line's
// memory of the player). update is the only driver of the task stack and
// render composes each frame; the platform plays whatever offers the two.

#include <memory>

#include "game/theme_order.h"
#include "state/dungeon.h"
#include "ui/status_line.h"

struct KeyEvent;

class Game {
public:
    // Starts a new game: theme order (the run's first six draws), the player
    // off the map with his kit, then a NewLevelTask under a TitleTask.
    Game();
    // A game already under way in a world built elsewhere (a scenario): no
    // draws, nothing pushed; the levels still to come use themeOrder.
    Game(std::unique_ptr<Dungeon> world, const ThemeOrder& themeOrder);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs tasks until one waits for input and no key is left, then renders.
    void update(bool keyAvailable, const KeyEvent* key);
    // Composes the whole frame into the console.
    void render();

    [[nodiscard]] Dungeon& world() { return *world_; }
    [[nodiscard]] const Dungeon& world() const { return *world_; }
    [[nodiscard]] const ThemeOrder& themeOrder() const { return themeOrder_; }
    // Turns begun so far; tools report it, the game never reads it.
    [[nodiscard]] long turnsStarted() const { return turnsStarted_; }
    [[nodiscard]] const StatusLine& statusLine() const { return statusLine_; }

private:
    friend class GameSnapshot;
    friend class PackedSnapshot;

    // render, unless frames are skipped; answers whether it composed one.
    bool composeFrame();

    std::unique_ptr<Dungeon> world_;
    ThemeOrder themeOrder_{};
    long turnsStarted_ = 0;
    StatusLine statusLine_;
};
