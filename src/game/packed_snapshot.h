#pragma once
// A GameSnapshot (game/game_snapshot.h) kept in little memory, for the
// recording viewer, which keeps one every thousand keys: the world's cells
// and the console's, most of a snapshot, are kept packed, some 20 KB in
// place of 300. Restoring it costs a little more than a GameSnapshot's.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/run_record.h"
#include "game/theme_order.h"
#include "ui/status_line.h"

class Game;
class PackedWorld;

class PackedSnapshot {
public:
    // Copies game and the process's run record, all but the message
    // observer, which belongs to whoever watches. No draws.
    explicit PackedSnapshot(const Game& game);
    ~PackedSnapshot();
    PackedSnapshot(const PackedSnapshot&) = delete;
    PackedSnapshot& operator=(const PackedSnapshot&) = delete;

    // Puts game (this snapshot's or any other) and the run record back as
    // they were when this was taken; the snapshot can be restored again. The
    // observer stays as it is, and every console cell is marked for
    // redrawing. Throws only when memory runs out, and then nothing changed.
    void restore(Game& game) const;

private:
    std::unique_ptr<PackedWorld> world_;
    ThemeOrder themeOrder_{};
    long turnsStarted_ = 0;
    StatusLine statusLine_;
    // Its console holds no cells: consoleCells_ of them are console_.
    RunRecord record_;
    std::size_t consoleCells_ = 0;
    std::vector<std::uint8_t> console_;
};
