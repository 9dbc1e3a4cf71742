/*
 * Packs a Game and the process's run record into a snapshot that takes little memory, and unpacks
 * it again on restore. The world is packed by PackedWorld, which fills a Relocation with where
 * each live object's copy now lives. That mapping then repoints the pointers held by the copied
 * task stack. Console cells are written field by field as separate planes. Restore runs the same
 * steps in reverse, building everything into locals before it moves them into the game and the run
 * record.
 */
#include "game/packed_snapshot.h"

#include <utility>

#include "core/packed_planes.h"
#include "core/relocation.h"
#include "game/game.h"
#include "state/packed_world.h"

namespace {

// Every field of a console cell, in the order they are packed.
template <class Cells, class Coder> void consolePlanes(Cells& cells, Coder& coder) {
    // Turns one member accessor into a per-index callback for the coder; the same function drives
    // both PlaneWriter and PlaneReader, so the fields are read back in exactly the order they were
    // written.
    const auto field = [&cells, &coder](auto member) {
        coder.plane([&cells, member ](std::size_t index) -> auto& { return member(cells[index]); });
    };
    field([](auto& cell) -> auto& { return cell.glyph; });
    field([](auto& cell) -> auto& { return cell.colours.fgRed; });
    field([](auto& cell) -> auto& { return cell.colours.fgGreen; });
    field([](auto& cell) -> auto& { return cell.colours.fgBlue; });
    field([](auto& cell) -> auto& { return cell.colours.bgRed; });
    field([](auto& cell) -> auto& { return cell.colours.bgBlue; });
    field([](auto& cell) -> auto& { return cell.colours.bgGreen; });
    field([](auto& cell) -> auto& { return cell.dirty; });
}

} // namespace

PackedSnapshot::PackedSnapshot(const Game& game)
    : themeOrder_(game.themeOrder_), turnsStarted_(game.turnsStarted_),
      statusLine_(game.statusLine_) {
    const RunRecord& live = runRecord();
    Relocation moved;
    world_ = std::make_unique<PackedWorld>(*game.world_, moved);
    // Tasks such as PlayerCommandTask hold a pointer to the game's theme order; this entry makes
    // relocated tasks point at the snapshot's copy rather than at the live game.
    moved.add(&game.themeOrder_, &themeOrder_, sizeof(ThemeOrder));
    record_.random = live.random;
    record_.tasks = live.tasks;
    // Runs after every entry is added, so that each task pointer into the world or the theme order
    // is mapped.
    record_.tasks.relocate(moved);
    record_.messages = live.messages;
    record_.console.columns = live.console.columns;
    record_.console.rows = live.console.rows;
    record_.lastCreationSerial = live.lastCreationSerial;
    consoleCells_ = live.console.cells.size();
    PlaneWriter planes(consoleCells_);
    consolePlanes(live.console.cells, planes);
    console_ = planes.packed();
}

PackedSnapshot::~PackedSnapshot() = default;

void PackedSnapshot::restore(Game& game) const {
    // Everything new is made before anything live changes.
    Relocation moved;
    std::unique_ptr<Dungeon> world = world_->unpack(moved);
    // The reverse mapping points tasks at the game's own theme order, which is kept across the
    // restore and only assigned.
    moved.add(&themeOrder_, &game.themeOrder_, sizeof(ThemeOrder));
    RunRecord record = record_;
    record.tasks.relocate(moved);
    // record_ was stored without cells, so the vector is sized to the packed count before the
    // planes are read into it.
    record.console.cells.resize(consoleCells_);
    PlaneReader planes(console_, consoleCells_);
    consolePlanes(record.console.cells, planes);
    // Taken from the live record before it is replaced, so whoever watches keeps receiving
    // messages.
    record.messageObserver = std::move(runRecord().messageObserver);

    runRecord() = std::move(record);
    game.world_ = std::move(world);
    game.themeOrder_ = themeOrder_;
    game.turnsStarted_ = turnsStarted_;
    game.statusLine_ = statusLine_;
    // The screen still shows the frame from before, so every restored cell is marked for drawing.
    markConsoleDirty();
}
