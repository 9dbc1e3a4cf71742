#include "game/game.h"

#include "core/catching_up.h"
#include "core/message_log.h"
#include "core/task.h"
#include "game/end_banner.h"
#include "game/player_commands.h"
#include "game/sightings.h"
#include "game/turn_tasks.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "ui/text_pages.h"

namespace {

constexpr int STATUS_ROW = 39;

} // namespace

Game::Game() : world_(std::make_unique<Dungeon>()) {
    // The body runs on a fully built empty world, so if anything below throws
    // the world's destructor releases what was made.
    themeOrder_ = drawThemeOrder();
    world_->player = &world_->makeCreature(PLAYER_KIND, std::nullopt, true);
    pushTask(NewLevelTask(world_.get(), themeOrder_[0]));
    pushTask(TitleTask());
}

Game::Game(std::unique_ptr<Dungeon> world, const ThemeOrder& themeOrder)
    : world_(std::move(world)), themeOrder_(themeOrder) {}

Game::~Game() = default;

void Game::update(bool keyAvailable, const KeyEvent* key) {
    Dungeon* const world = world_.get();
    for (;;) {
        if (taskCount() > 0) {
            if (topWaitsForInput()) {
                if (!keyAvailable) {
                    composeFrame();
                    return;
                }
                runTopTask(key);
                keyAvailable = false;
            } else {
                // A key is only ever used by a task that waits for one.
                runTopTask(key);
            }
            continue;
        }
        Creature* const player = world->player;
        if (player == nullptr || player->hitPoints <= 0) {
            if (composeFrame()) {
                drawEndBanner("GAME OVER", GAME_OVER_COLOURS);
            }
            return;
        }
        // A new turn; pushed in reverse, so the field of view runs first and
        // the monsters last.
        ++turnsStarted_;
        for (const OwnedCreature& creature : world->creatures) {
            creature->hasActed = false;
        }
        pushTask(MonsterTurnsTask(&world->creatures));
        pushTask(SweepDeadTask(&world->creatures));
        pushTask(CreatureUpkeepTask(player));
        pushTask(FieldOfViewTask(world, player));
        pushTask(PlayerCommandTask(world, player, &themeOrder_));
        pushTask(MessageFlushTask(false));
        pushTask(FieldOfViewTask(world, player));
    }
}

bool Game::composeFrame() {
    if (framesSkipped()) {
        statusLine_.note(*world_, world_->player);
        return false;
    }
    render();
    return true;
}

void Game::render() {
    const Dungeon& world = *world_;
    world.drawMap();
    for (const OwnedCreature& creature : world.creatures) {
        if (creature->onMap()) {
            creature->drawCreature();
        }
    }
    world.drawOverlay();
    statusLine_.draw(STATUS_ROW, world, world.player);
    drawMessage();
    drawTopTask();
}
