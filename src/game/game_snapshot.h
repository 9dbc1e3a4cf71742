#pragma once
// The whole state of a game at rest between two updates, the game and the
// run record together, copied to be gone back to: the recording viewer steps
// back without replaying from the start, and the world check can look at a
// copy as it looks at the live game.

#include <memory>

#include "core/run_record.h"
#include "game/theme_order.h"
#include "ui/status_line.h"

class Dungeon;
class Game;

class GameSnapshot {
public:
    // Copies game and the process's run record, all but the message
    // observer, which belongs to whoever watches. No draws.
    explicit GameSnapshot(const Game& game);
    ~GameSnapshot();
    GameSnapshot(const GameSnapshot&) = delete;
    GameSnapshot& operator=(const GameSnapshot&) = delete;

    // Puts game (this snapshot's or any other) and the run record back as
    // they were when this was taken; the snapshot can be restored again. The
    // observer stays as it is, and every console cell is marked for
    // redrawing. Throws only when memory runs out, and then nothing changed.
    void restore(Game& game) const;

    [[nodiscard]] const Dungeon& world() const { return *world_; }
    // Its tasks point into world().
    [[nodiscard]] const RunRecord& record() const { return record_; }

private:
    std::unique_ptr<Dungeon> world_;
    ThemeOrder themeOrder_{};
    long turnsStarted_ = 0;
    StatusLine statusLine_;
    RunRecord record_;
};
