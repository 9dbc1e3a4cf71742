/*
 * Takes and puts back a whole game: Dungeon::copy records in a Relocation where each old object
 * now lives, the theme order is added to it by hand, and the copied tasks are repointed through it
 * into the copy.
 */
#include "game/game_snapshot.h"

#include <utility>

#include "core/relocation.h"
#include "game/game.h"
#include "state/dungeon.h"

GameSnapshot::GameSnapshot(const Game& game)
    : themeOrder_(game.themeOrder_), turnsStarted_(game.turnsStarted_),
      statusLine_(game.statusLine_), record_(runRecord()) {
    Relocation moved;
    world_ = game.world_->copy(moved);
    moved.add(&game.themeOrder_, &themeOrder_, sizeof(ThemeOrder));
    record_.tasks.relocate(moved);
    record_.messageObserver = nullptr;
}

GameSnapshot::~GameSnapshot() = default;

void GameSnapshot::restore(Game& game) const {
    // Everything new is made before anything live changes.
    Relocation moved;
    std::unique_ptr<Dungeon> world = world_->copy(moved);
    moved.add(&themeOrder_, &game.themeOrder_, sizeof(ThemeOrder));
    RunRecord record = record_;
    record.tasks.relocate(moved);
    // Taken from the live record before that is replaced, so whoever watches keeps watching.
    record.messageObserver = std::move(runRecord().messageObserver);

    runRecord() = std::move(record);
    game.world_ = std::move(world);
    game.themeOrder_ = themeOrder_;
    game.turnsStarted_ = turnsStarted_;
    game.statusLine_ = statusLine_;
    markConsoleDirty();
}
