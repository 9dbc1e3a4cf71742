/*
 * Runs a monster's turn. monsterTurn calls act once, or twice for monsters with an extra move, the
 * first of which is a partial move. act refreshes the controller's target from sight or detection,
 * lets onTargetSighted change the mode, and then hands over to dispatch, which acts by mode. When
 * a mode gives up it calls replan, which either sends the monster towards a random square near
 * home (anywhere, for wanderers) or makes it wait. The controller holds all of this state: mode,
 * target, a path of direction indexes, the wait timer and the warned flag.
 */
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
        // Both bounds are inclusive: loX 3 and hiX 5 give randomBelow(3), so x is 3, 4 or 5. hi -
        // lo + 1 must be positive.
        square.x = loX + randomBelow(static_cast<unsigned>(hiX - loX + 1));
        square.y = loY + randomBelow(static_cast<unsigned>(hiY - loY + 1));
        if (!map.cellAtUnchecked(square.x, square.y).solid) {
            break;
        }
    }
    return square;
}

bool dispatch(Creature& monster, bool fullTurn, bool sighted);
void onTargetSighted(Creature& monster);
void travelTo(Creature& monster, int x, int y);
bool followPath(Creature& monster);
bool stepBy(Creature& monster, int dx, int dy, bool& moved);
bool specialReady(const Creature& monster);
bool aimedSpecialReady(const Creature& monster);
bool clearLine(const Creature& monster, int ax, int ay, int bx, int by, int& dx, int& dy);
bool trySpecial(Creature& monster, int tx, int ty);
void planPath(Creature& monster, bool useRanged);

bool dispatch(Creature& monster, bool fullTurn, bool sighted) {
    MonsterController& controller = monster.controller;
    switch (controller.mode) {
    case ControllerMode::Unset:
        // A fresh monster plans at once, and returning true lets act carry out the new plan in
        // this same move.
        replan(monster);
        return true;
    case ControllerMode::Waiting:
        // Only full moves count down, and the plan that replan makes here waits for the next move.
        if (fullTurn) {
            controller.waitTimer -= 1;
            if (controller.waitTimer <= 0) {
                replan(monster);
            }
        }
        return false;
    case ControllerMode::Warning:
        if (fullTurn) {
            // Warning is entered only on a sighting in this same turn.
            assert(monster.world->player != nullptr);
            postMessage(warningText(monster, *monster.world->player, controller.warning));
            // With warned set, the next sighting in range chooses Hunting instead of Warning.
            controller.warned = true;
            replan(monster);
        }
        return false;
    case ControllerMode::Travelling:
        if (fullTurn && !followPath(monster)) {
            replan(monster);
        }
        return false;
    case ControllerMode::Hunting:
    case ControllerMode::Provoked:
        // The special is tried only on a full move, and only while the target is seen in this
        // move.
        if (sighted && fullTurn && trySpecial(monster, controller.targetX, controller.targetY)) {
            return false;
        }
        // A homebound monster that sees its target more than one square away holds still instead
        // of chasing; when the target is adjacent it still goes on to fight.
        if (controller.behaviour == Behaviour::Homebound && sighted &&
            chebyshev(monster.x, monster.y, controller.targetX, controller.targetY) > 1) {
            return false;
        }
        // First it tries a path to any square with a clear shot, then a path to the target alone.
        // If neither gives a step or a blow, it replans and lets act try once more.
        planPath(monster, true);
        if (followPath(monster)) {
            return false;
        }
        planPath(monster, false);
        if (followPath(monster)) {
            return false;
        }
        replan(monster);
        return true;
    }
    assert(false && "no such controller mode");
    return false;
}

void onTargetSighted(Creature& monster) {
    MonsterController& controller = monster.controller;
    if (controller.behaviour == Behaviour::Guardian) {
        if (controller.mode == ControllerMode::Provoked) {
            return;
        }
        // Example: home (10, 10) and target (17, 12) are 7 apart, so the guardian reacts; at (18,
        // 10), 8 apart, a hunting guardian gives up and replans.
        if (chebyshev(controller.targetX, controller.targetY, controller.homeX, controller.homeY) <=
            GUARDED_RANGE) {
            controller.mode = (controller.warning != GuardianWarning::None && !controller.warned)
                                  ? ControllerMode::Warning
                                  : ControllerMode::Hunting;
        } else if (controller.mode == ControllerMode::Hunting) {
            replan(monster);
        }
        return;
    }
    if (controller.mode != ControllerMode::Provoked) {
        controller.mode = ControllerMode::Hunting;
    }
}

} // namespace

void replan(Creature& monster) {
    MonsterController& controller = monster.controller;
    const Dungeon& map = *monster.world;
    if (controller.behaviour == Behaviour::Wanderer) {
        // Four draws in five send a wanderer anywhere on the map; the fifth makes it wait 1 to 50
        // full moves.
        if (randomBelow(5) != 0) {
            const Square destination = drawDestination(map, 0, MAP_WIDTH - 1, 0, MAP_HEIGHT - 1);
            travelTo(monster, destination.x, destination.y);
        } else {
            controller.mode = ControllerMode::Waiting;
            controller.waitTimer = 1 + randomBelow(MAX_WAIT);
        }
        return;
    }
    const int range =
        controller.behaviour == Behaviour::Homebound ? HOMEBOUND_RANGE : ROAMING_RANGE;
    // Strayed too far: always head back; otherwise a coin decides.
    if (chebyshev(monster.x, monster.y, controller.homeX, controller.homeY) > range ||
        randomBelow(2) != 0) {
        // The box is clipped at the map edges: home x 2 with range 6 gives columns 0 to 8.
        const Square destination =
            drawDestination(map, std::max(controller.homeX - range, 0),
                            std::min(controller.homeX + range, MAP_WIDTH - 1),
                            std::max(controller.homeY - range, 0),
                            std::min(controller.homeY + range, MAP_HEIGHT - 1));
        travelTo(monster, destination.x, destination.y);
    } else {
        controller.mode = ControllerMode::Waiting;
        controller.waitTimer = 1 + randomBelow(MAX_WAIT);
    }
}

namespace {

void travelTo(Creature& monster, int x, int y) {
    monster.controller.mode = ControllerMode::Travelling;
    monster.controller.path.clear();
    // findPath fills the cleared path; if it adds nothing, the next followPath fails and the
    // monster replans.
    findPath(monster, *monster.world, monster.x, monster.y, std::vector<Square>{{x, y}},
             monster.controller.path);
}

bool followPath(Creature& monster) {
    std::deque<int>& path = monster.controller.path;
    if (path.empty()) {
        return false;
    }
    const int direction = path.front();
    bool moved = false;
    // A failed step pops nothing and returns false, so the caller replans or tries another path.
    if (!stepBy(monster, DIRECTION_STEPS[direction].dx, DIRECTION_STEPS[direction].dy, moved)) {
        return false;
    }
    // A blow instead of a step keeps the direction: the same square next time.
    if (moved) {
        path.pop_front();
    }
    return true;
}

bool stepBy(Creature& monster, int dx, int dy, bool& moved) {
    moved = false;
    if (!monster.onMap()) {
        return false;
    }
    const int nx = monster.x + dx;
    const int ny = monster.y + dy;
    Cell* cell = monster.world->cellAt(nx, ny);
    if (cell == nullptr) {
        return false;
    }
    // Any creature not on the monster's side that stands in the way is attacked, and the blow
    // counts as the move. Bumping the player also marks it as the target for the next act.
    if (Creature* other = cell->creature; other != nullptr && !monster.sameSide(*other)) {
        if (other->isPlayer()) {
            monster.controller.targetX = other->x;
            monster.controller.targetY = other->y;
            monster.controller.hasTarget = true;
        }
        attack(monster, *other);
        return true;
    }
    if (!monster.canEnter(cell) || monster.overloaded()) {
        return false;
    }
    monster.moveTo(nx, ny);
    moved = true;
    return true;
}

// The cooldown is over (it never starts for a special without one).
bool specialReady(const Creature& monster) {
    return monster.kindInfo().special.effect != SpecialEffect::None && monster.specialCooldown == 0;
}

bool aimedSpecialReady(const Creature& monster) {
    return monster.kindInfo().special.aimed && specialReady(monster);
}

bool clearLine(const Creature& monster, int ax, int ay, int bx, int by, int& dx, int& dy) {
    const int n = chebyshev(ax, ay, bx, by);
    const int sx = sign(bx - ax);
    const int sy = sign(by - ay);
    // Only straight or diagonal lines qualify. From (0, 0), the point (3, 3) gives n 3 with steps
    // 1, 1 and lands exactly, while (3, 2) misses by one in y.
    if (ax + sx * n != bx || ay + sy * n != by) {
        return false;
    }
    if (n < monster.kindInfo().special.minimumRange) {
        return false;
    }
    // Both ends are skipped. Walls and allies in between block the shot; enemies in between do
    // not.
    for (int k = 1; k < n; ++k) {
        const Cell* cell = monster.world->cellAt(ax + sx * k, ay + sy * k);
        if (cell == nullptr || cell->solid ||
            (cell->creature != nullptr && monster.sameSide(*cell->creature))) {
            return false;
        }
    }
    dx = sx;
    dy = sy;
    return true;
}

// The attack's own draws come before the cooldown's.
bool trySpecial(Creature& monster, int tx, int ty) {
    const SpecialAttack& special = monster.kindInfo().special;
    int sx = 0;
    int sy = 0;
    // An unaimed special needs no line and is used with (0, 0).
    if (!specialReady(monster) ||
        (special.aimed && !clearLine(monster, monster.x, monster.y, tx, ty, sx, sy))) {
        return false;
    }
    useSpecialAttack(monster, sx, sy);
    monster.specialCooldown =
        special.cooldownBase +
        (special.cooldownSpread > 0 ? randomBelow(special.cooldownSpread) : 0);
    return true;
}

void planPath(Creature& monster, bool useRanged) {
    const int targetX = monster.controller.targetX;
    const int targetY = monster.controller.targetY;
    std::vector<Square> goals{{targetX, targetY}};
    if (useRanged && aimedSpecialReady(monster)) {
        // Every square with a clear shot along one of the eight lines. Spines
        // fail at the target and next to it, so those two never end a line.
        for (int i = 0; i < 8; ++i) {
            // Walking outward from the target, each square that passes is added as a goal.
            // Failures at j 0 and 1 are skipped, and the first failure farther out ends this
            // direction.
            for (int j = 0;; ++j) {
                const int cx = targetX + j * DIRECTION_STEPS[i].dx;
                const int cy = targetY + j * DIRECTION_STEPS[i].dy;
                int sx = 0;
                int sy = 0;
                if (clearLine(monster, cx, cy, targetX, targetY, sx, sy)) {
                    goals.push_back(Square{cx, cy});
                } else if (j >= 2) {
                    break;
                }
            }
        }
    }
    monster.controller.path.clear();
    // The target itself is always a goal, so melee stays possible when no shooting square can be
    // reached.
    findPath(monster, *monster.world, monster.x, monster.y, goals, monster.controller.path);
}

} // namespace

void monsterTurn(Creature& monster) {
    // The extra move is skipped once the monster has no hit points left. Because it is a partial
    // move, waiting, warnings, travel and specials advance only on the full move, while a hunter
    // still steps in both.
    if ((monster.kindAbilities() & ExtraMove) != 0 && monster.hitPoints > 0) {
        act(monster, false);
    }
    act(monster, true);
    if (monster.isVisible()) {
        monster.noticeSighting();
    }
}

void act(Creature& monster, bool fullTurn) {
    MonsterController& controller = monster.controller;
    // Seeing the player from an in-view square, or detecting it within DETECTION_RANGE, refreshes
    // the target; otherwise the last known target stands.
    if (const Creature* player = monster.world->player; player != nullptr) {
        const Cell* cell = monster.currentCell();
        if (cell != nullptr && cell->visibility == Visibility::InView && player->isVisible()) {
            controller.targetX = player->x;
            controller.targetY = player->y;
            controller.hasTarget = true;
        }
        if (monster.detectsMonsters &&
            chebyshev(monster.x, monster.y, player->x, player->y) <= DETECTION_RANGE) {
            controller.targetX = player->x;
            controller.targetY = player->y;
            controller.hasTarget = true;
        }
    }
    const bool sighted = controller.hasTarget;
    if (controller.hasTarget) {
        onTargetSighted(monster);
        // The flag is consumed on each act, so the target must be seen again to count as sighted
        // next time.
        controller.hasTarget = false;
    }
    // A fresh plan is acted on in the same move, but only once: a behaviour
    // that cannot plan must not spin.
    if (dispatch(monster, fullTurn, sighted)) {
        static_cast<void>(dispatch(monster, fullTurn, sighted));
    }
}
