/*
 * Wraps one Game and drives it as the main loop would, copying each key into key_ because the game
 * keeps a pointer to that member. The constructor sets up the process-wide state first: records,
 * message observer, optional seed and console. Only then does it build the game, and the
 * destructor undoes that order.
 */
#include "headless_game.h"

#include "core/console.h"
#include "core/message_log.h"
#include "core/random.h"
#include "game/game.h"
#include "game/process_records.h"
#include "state/creature.h"

HeadlessGame::HeadlessGame(std::optional<std::uint32_t> seed) {
    resetProcessRecords();
    setMessageObserver([this](const std::string& text) { messages_.push_back(text); });
    if (seed) {
        seedRandom(*seed);
    }
    allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
    game_ = std::make_unique<Game>();
    game_->update(false, &key_);
}

HeadlessGame::~HeadlessGame() {
    game_.reset();
    // What is left on the stack points into the game just destroyed, and the
    // observer into this object.
    resetTaskStack();
    resetMessageLog();
}

void HeadlessGame::press(const KeyEvent& key) {
    // The game reads the key through &key_, so the key is copied there before update rather than
    // handing over the caller's reference.
    key_ = key;
    ++keysPressed_;
    game_->update(true, &key_);
}

const Dungeon& HeadlessGame::dungeon() const {
    return game_->world();
}

long HeadlessGame::turnsStarted() const {
    return game_->turnsStarted();
}

Outcome HeadlessGame::outcome() const {
    return gameOutcome(*game_);
}

bool HeadlessGame::over() const {
    return gameOver(*game_);
}

int HeadlessGame::level() const {
    return levelReached(*game_);
}

int HeadlessGame::decline() const {
    const Creature* player = dungeon().player;
    // When the world holds no player, the decline the status line last showed stands in.
    return player != nullptr ? player->decline : game_->statusLine().lastShown().decline;
}

std::string HeadlessGame::summaryJson() const {
    return "{\"keys\":" + std::to_string(keysPressed_) +
           ",\"turns\":" + std::to_string(turnsStarted()) +
           ",\"depth\":" + std::to_string(level()) + ",\"outcome\":\"" + outcomeName(outcome()) +
           "\",\"decline\":" + std::to_string(decline()) + "}";
}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Dead:
        return "dead";
    case Outcome::Won:
        return "won";
    // Every outcome other than Dead and Won reads as playing.
    default:
        return "playing";
    }
}
