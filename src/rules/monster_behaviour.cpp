#include "rules/monster_behaviour.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <vector>

#include "core/directions.h"
#include "core/message_log.h"
#include "core/random.h"
#include "rules/combat.h"
#include "rules/effects.h"
#include "rules/path_finder.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/monster_controller.h"
#include "state/phrasing.h"

namespace {

// A guardian cares about intruders this close to home.
constexpr int GUARDED_RANGE = 7;
// How far from home the non-wanderers roam.
constexpr int HOMEBOUND_RANGE = 1;
constexpr int ROAMING_RANGE = 6;
constexpr int DESTINATION_TRIES = 10;
constexpr int MAX_WAIT = 50;

// Up to ten tries inside the box; when all land in rock the last one stands.
[[nodiscard]] Square drawDestination(const Dungeon& map, int loX, int hiX, int loY, int hiY) {
    Square square;
    for (int attempt = 0; attempt < DESTINATION_TRIES; ++attempt) {
        square.x = loX + randomBelow(static_cast<unsigned>(hiX - loX + 1));
        square.y = loY + randomBelow(static_cast<unsigned>(hiY - loY + 1));
        if (!map.cellAtUnchecked(square.x, square.y).solid) {
            break;
        }
    }
    return square;
}

bool dispatch(MonsterController& controller, bool fullTurn, bool sighted);
void onTargetSighted(MonsterController& controller);
void travelTo(MonsterController& controller, int x, int y);
bool followPath(MonsterController& controller);
bool stepBy(MonsterController& controller, int dx, int dy, bool& moved);
bool specialReady(const MonsterController& controller);
bool aimedSpecialReady(const MonsterController& controller);
bool clearLine(const MonsterController& controller, int ax, int ay, int bx, int by, int& dx,
               int& dy);
bool trySpecial(MonsterController& controller, int tx, int ty);
void planPath(MonsterController& controller, bool useRanged);

bool dispatch(MonsterController& controller, bool fullTurn, bool sighted) {
    switch (controller.mode) {
    case ControllerMode::Unset:
        replan(controller);
        return true;
    case ControllerMode::Waiting:
        if (fullTurn) {
            controller.waitTimer -= 1;
            if (controller.waitTimer <= 0) {
                replan(controller);
            }
        }
        return false;
    case ControllerMode::Warning:
        if (fullTurn) {
            // Warning is entered only on a sighting in this same turn.
            assert(controller.dungeon->player != nullptr);
            postMessage(
                warningText(*controller.owner, *controller.dungeon->player, controller.warning));
            controller.warned = true;
            replan(controller);
        }
        return false;
    case ControllerMode::Travelling:
        if (fullTurn && !followPath(controller)) {
            replan(controller);
        }
        return false;
    case ControllerMode::Hunting:
    case ControllerMode::Provoked:
        if (sighted && fullTurn && trySpecial(controller, controller.targetX, controller.targetY)) {
            return false;
        }
        if (controller.behaviour == Behaviour::Homebound && sighted &&
            chebyshev(controller.owner->x, controller.owner->y, controller.targetX,
                      controller.targetY) > 1) {
            return false;
        }
        planPath(controller, true);
        if (followPath(controller)) {
            return false;
        }
        planPath(controller, false);
        if (followPath(controller)) {
            return false;
        }
        replan(controller);
        return true;
    }
    assert(false && "no such controller mode");
    return false;
}

void onTargetSighted(MonsterController& controller) {
    if (controller.behaviour == Behaviour::Guardian) {
        if (controller.mode == ControllerMode::Provoked) {
            return;
        }
        if (chebyshev(controller.targetX, controller.targetY, controller.homeX, controller.homeY) <=
            GUARDED_RANGE) {
            controller.mode = (controller.warning != GuardianWarning::None && !controller.warned)
                                  ? ControllerMode::Warning
                                  : ControllerMode::Hunting;
        } else if (controller.mode == ControllerMode::Hunting) {
            replan(controller);
        }
        return;
    }
    if (controller.mode != ControllerMode::Provoked) {
        controller.mode = ControllerMode::Hunting;
    }
}

} // namespace

void replan(MonsterController& controller) {
    const Dungeon& map = *controller.owner->map;
    if (controller.behaviour == Behaviour::Wanderer) {
        if (randomBelow(5) != 0) {
            const Square destination = drawDestination(map, 0, MAP_WIDTH - 1, 0, MAP_HEIGHT - 1);
            travelTo(controller, destination.x, destination.y);
        } else {
            controller.mode = ControllerMode::Waiting;
            controller.waitTimer = 1 + randomBelow(MAX_WAIT);
        }
        return;
    }
    const int range =
        controller.behaviour == Behaviour::Homebound ? HOMEBOUND_RANGE : ROAMING_RANGE;
    // Strayed too far: always head back; otherwise a coin decides.
    if (chebyshev(controller.owner->x, controller.owner->y, controller.homeX, controller.homeY) >
            range ||
        randomBelow(2) != 0) {
        const Square destination =
            drawDestination(map, std::max(controller.homeX - range, 0),
                            std::min(controller.homeX + range, MAP_WIDTH - 1),
                            std::max(controller.homeY - range, 0),
                            std::min(controller.homeY + range, MAP_HEIGHT - 1));
        travelTo(controller, destination.x, destination.y);
    } else {
        controller.mode = ControllerMode::Waiting;
        controller.waitTimer = 1 + randomBelow(MAX_WAIT);
    }
}

namespace {

void travelTo(MonsterController& controller, int x, int y) {
    controller.mode = ControllerMode::Travelling;
    controller.path.clear();
    findPath(*controller.owner, *controller.owner->map, controller.owner->x, controller.owner->y,
             std::vector<Square>{{x, y}}, controller.path);
}

bool followPath(MonsterController& controller) {
    if (controller.path.empty()) {
        return false;
    }
    const int direction = controller.path.front();
    bool moved = false;
    if (!stepBy(controller, DIRECTION_STEPS[direction].dx, DIRECTION_STEPS[direction].dy, moved)) {
        return false;
    }
    // A blow instead of a step keeps the direction: the same square next time.
    if (moved) {
        controller.path.pop_front();
    }
    return true;
}

bool stepBy(MonsterController& controller, int dx, int dy, bool& moved) {
    moved = false;
    if (controller.owner->map == nullptr) {
        return false;
    }
    const int nx = controller.owner->x + dx;
    const int ny = controller.owner->y + dy;
    Cell* cell = controller.owner->map->cellAt(nx, ny);
    if (cell == nullptr) {
        return false;
    }
    if (Creature* other = cell->creature; other != nullptr && !controller.owner->sameSide(*other)) {
        if (other->isPlayer()) {
            controller.targetX = other->x;
            controller.targetY = other->y;
            controller.hasTarget = true;
        }
        attack(*controller.owner, *other);
        return true;
    }
    if (!controller.owner->canEnter(cell) || controller.owner->overloaded()) {
        return false;
    }
    controller.owner->moveTo(controller.owner->map, nx, ny);
    moved = true;
    return true;
}

// The cooldown is over (it never starts for a special without one).
bool specialReady(const MonsterController& controller) {
    return controller.owner->kindInfo().special.effect != SpecialEffect::None &&
           controller.owner->specialCooldown == 0;
}

bool aimedSpecialReady(const MonsterController& controller) {
    return controller.owner->kindInfo().special.aimed && specialReady(controller);
}

bool clearLine(const MonsterController& controller, int ax, int ay, int bx, int by, int& dx,
               int& dy) {
    const int n = chebyshev(ax, ay, bx, by);
    const int sx = sign(bx - ax);
    const int sy = sign(by - ay);
    if (ax + sx * n != bx || ay + sy * n != by) {
        return false;
    }
    if (n < controller.owner->kindInfo().special.minimumRange) {
        return false;
    }
    for (int k = 1; k < n; ++k) {
        const Cell* cell = controller.owner->map->cellAt(ax + sx * k, ay + sy * k);
        if (cell == nullptr || cell->solid ||
            (cell->creature != nullptr && controller.owner->sameSide(*cell->creature))) {
            return false;
        }
    }
    dx = sx;
    dy = sy;
    return true;
}

// The attack's own draws come before the cooldown's.
bool trySpecial(MonsterController& controller, int tx, int ty) {
    Creature& owner = *controller.owner;
    const SpecialAttack& special = owner.kindInfo().special;
    int sx = 0;
    int sy = 0;
    if (!specialReady(controller) ||
        (special.aimed && !clearLine(controller, owner.x, owner.y, tx, ty, sx, sy))) {
        return false;
    }
    useSpecialAttack(owner, sx, sy);
    owner.specialCooldown = special.cooldownBase +
                            (special.cooldownSpread > 0 ? randomBelow(special.cooldownSpread) : 0);
    return true;
}

void planPath(MonsterController& controller, bool useRanged) {
    std::vector<Square> goals{{controller.targetX, controller.targetY}};
    if (useRanged && aimedSpecialReady(controller)) {
        // Every square with a clear shot along one of the eight lines. Spines
        // fail at the target and next to it, so those two never end a line.
        for (int i = 0; i < 8; ++i) {
            for (int j = 0;; ++j) {
                const int cx = controller.targetX + j * DIRECTION_STEPS[i].dx;
                const int cy = controller.targetY + j * DIRECTION_STEPS[i].dy;
                int sx = 0;
                int sy = 0;
                if (clearLine(controller, cx, cy, controller.targetX, controller.targetY, sx, sy)) {
                    goals.push_back(Square{cx, cy});
                } else if (j >= 2) {
                    break;
                }
            }
        }
    }
    controller.path.clear();
    findPath(*controller.owner, *controller.owner->map, controller.owner->x, controller.owner->y,
             goals, controller.path);
}

} // namespace

void monsterTurn(Creature& monster) {
    if ((monster.kindAbilities() & ExtraMove) != 0 && monster.hitPoints > 0) {
        act(monster.controller, false);
    }
    act(monster.controller, true);
    if (monster.isVisible()) {
        monster.noticeSighting();
    }
}

void act(MonsterController& controller, bool fullTurn) {
    if (const Creature* player = controller.dungeon->player; player != nullptr) {
        const Cell* cell = controller.owner->currentCell();
        if (cell != nullptr && cell->visibility == Visibility::InView && player->isVisible()) {
            controller.targetX = player->x;
            controller.targetY = player->y;
            controller.hasTarget = true;
        }
        if (controller.owner->detectsMonsters &&
            std::abs(controller.owner->x - player->x) <= DETECTION_RANGE &&
            std::abs(controller.owner->y - player->y) <= DETECTION_RANGE) {
            controller.targetX = player->x;
            controller.targetY = player->y;
            controller.hasTarget = true;
        }
    }
    const bool sighted = controller.hasTarget;
    if (controller.hasTarget) {
        onTargetSighted(controller);
        controller.hasTarget = false;
    }
    // A fresh plan is acted on in the same move, but only once: a behaviour
    // that cannot plan must not spin.
    if (dispatch(controller, fullTurn, sighted)) {
        static_cast<void>(dispatch(controller, fullTurn, sighted));
    }
}
