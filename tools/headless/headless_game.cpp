#include "headless_game.h"

#include "engine/random.h"
#include "platform/console.h"
#include "ui/message_log.h"
#include "ui/status_line.h"
#include "world/dungeon.h"

HeadlessGame::HeadlessGame(std::optional<std::uint32_t> seed) {
    resetTaskStack();
    resetMessageLog();
    resetStatusSnapshot();
    if (seed) {
        seedRandom(*seed);
    } else {
        resetRandom();
    }
    allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
    dungeon_ = std::make_unique<Dungeon>();
    dungeon_->update(false, &key_);
}

HeadlessGame::~HeadlessGame() {
    dungeon_.reset();
    // What is left on the stack points into the game just destroyed.
    resetTaskStack();
}

void HeadlessGame::press(const KeyEvent& key) {
    key_ = key;
    dungeon_->update(true, &key_);
}
