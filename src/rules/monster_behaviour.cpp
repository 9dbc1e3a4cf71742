#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <vector>

#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/monster_controller.h"
#include "state/phrasing.h"
#include "core/random.h"
#include "rules/effects.h"
#include "core/message_log.h"

namespace {

// A guardian cares about intruders this close to home.
constexpr int GUARDED_RANGE = 7;
// How far from home the non-wanderers roam.
constexpr int HOMEBOUND_RANGE = 1;
constexpr int ROAMING_RANGE = 6;
constexpr int DETECTION_RANGE = 10;
constexpr int DESTINATION_TRIES = 10;
constexpr int MAX_WAIT = 50;
constexpr int FIRST_SUMMONING = 5;
constexpr int LATER_SUMMONING = 3;

[[nodiscard]] int sign(int value) {
    return (value > 0) - (value < 0);
}

[[nodiscard]] int chebyshev(int ax, int ay, int bx, int by) {
    return std::max(std::abs(ax - bx), std::abs(ay - by));
}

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

} // namespace

void Creature::monsterTurn() {
    if ((kindAbilities() & ExtraMove) != 0 && hitPoints > 0) {
        controller.act(false);
    }
    controller.act(true);
    if (isVisible()) {
        noticeSighting();
    }
}

void MonsterController::act(bool fullTurn) {
    if (const Creature* player = dungeon->player; player != nullptr) {
        const Cell* cell = owner->currentCell();
        if (cell != nullptr && cell->visibility == InView && player->isVisible()) {
            targetX = player->x;
            targetY = player->y;
            hasTarget = true;
        }
        if (owner->detectsMonsters && std::abs(owner->x - player->x) <= DETECTION_RANGE &&
            std::abs(owner->y - player->y) <= DETECTION_RANGE) {
            targetX = player->x;
            targetY = player->y;
            hasTarget = true;
        }
    }
    const bool sighted = hasTarget;
    if (hasTarget) {
        onTargetSighted();
        hasTarget = false;
    }
    // A fresh plan is acted on in the same move, but only once: a behaviour
    // that cannot plan must not spin.
    if (dispatch(fullTurn, sighted)) {
        static_cast<void>(dispatch(fullTurn, sighted));
    }
}

bool MonsterController::dispatch(bool fullTurn, bool sighted) {
    switch (mode) {
    case Unset:
        replan();
        return true;
    case Waiting:
        if (fullTurn) {
            waitTimer -= 1;
            if (waitTimer <= 0) {
                replan();
            }
        }
        return false;
    case Warning:
        if (fullTurn) {
            // Warning is entered only on a sighting in this same turn.
            assert(dungeon->player != nullptr);
            postMessage(warningText(*owner, *dungeon->player, warning));
            warned = true;
            replan();
        }
        return false;
    case Travelling:
        if (fullTurn && !followPath()) {
            replan();
        }
        return false;
    case Hunting:
    case Provoked:
        if (sighted && fullTurn && trySpecial(targetX, targetY)) {
            return false;
        }
        if (behaviour == Homebound && sighted &&
            chebyshev(owner->x, owner->y, targetX, targetY) > 1) {
            return false;
        }
        planPath(true);
        if (followPath()) {
            return false;
        }
        planPath(false);
        if (followPath()) {
            return false;
        }
        replan();
        return true;
    default:
        return false;
    }
}

void MonsterController::onTargetSighted() {
    if (behaviour == Guardian) {
        if (mode == Provoked) {
            return;
        }
        if (chebyshev(targetX, targetY, homeX, homeY) <= GUARDED_RANGE) {
            mode = (warning != 0 && !warned) ? Warning : Hunting;
        } else if (mode == Hunting) {
            replan();
        }
        return;
    }
    if (mode != Provoked) {
        mode = Hunting;
    }
}

void MonsterController::replan() {
    const Dungeon& map = *owner->map;
    if (behaviour == Wanderer) {
        if (randomBelow(5) != 0) {
            const Square destination = drawDestination(map, 0, MAP_WIDTH - 1, 0, MAP_HEIGHT - 1);
            travelTo(destination.x, destination.y);
        } else {
            mode = Waiting;
            waitTimer = 1 + randomBelow(MAX_WAIT);
        }
        return;
    }
    if (behaviour != Guardian && behaviour != Territorial && behaviour != Homebound) {
        return;
    }
    const int range = behaviour == Homebound ? HOMEBOUND_RANGE : ROAMING_RANGE;
    // Strayed too far: always head back; otherwise a coin decides.
    if (chebyshev(owner->x, owner->y, homeX, homeY) > range || randomBelow(2) != 0) {
        const Square destination =
            drawDestination(map, std::max(homeX - range, 0), std::min(homeX + range, MAP_WIDTH - 1),
                            std::max(homeY - range, 0), std::min(homeY + range, MAP_HEIGHT - 1));
        travelTo(destination.x, destination.y);
    } else {
        mode = Waiting;
        waitTimer = 1 + randomBelow(MAX_WAIT);
    }
}

void MonsterController::travelTo(int x, int y) {
    mode = Travelling;
    path.clear();
    findPath(*owner, *owner->map, owner->x, owner->y, std::vector<Square>{{x, y}}, path);
}

bool MonsterController::followPath() {
    if (path.empty()) {
        return false;
    }
    const int direction = path.front();
    bool moved = false;
    if (!stepBy(DX[direction], DY[direction], moved)) {
        return false;
    }
    // A blow instead of a step keeps the direction: the same square next time.
    if (moved) {
        path.pop_front();
    }
    return true;
}

bool MonsterController::stepBy(int dx, int dy, bool& moved) {
    moved = false;
    if (owner->map == nullptr) {
        return false;
    }
    const int nx = owner->x + dx;
    const int ny = owner->y + dy;
    Cell* cell = owner->map->cellAt(nx, ny);
    if (cell == nullptr) {
        return false;
    }
    if (Creature* other = cell->creature; other != nullptr && !owner->sameSide(*other)) {
        if (other->isPlayer()) {
            targetX = other->x;
            targetY = other->y;
            hasTarget = true;
        }
        owner->attack(*other);
        return true;
    }
    if (!owner->canEnter(cell) || owner->weightLimit() < owner->carriedWeight) {
        return false;
    }
    owner->moveTo(owner->map, nx, ny);
    moved = true;
    return true;
}

bool MonsterController::specialReady() const {
    const int abilities = owner->kindAbilities();
    return ((abilities & BreathesFire) != 0 && owner->specialCooldown == 0) ||
           (abilities & TailSpines) != 0;
}

bool MonsterController::clearLine(int ax, int ay, int bx, int by, int& dx, int& dy) const {
    const int n = chebyshev(ax, ay, bx, by);
    const int sx = sign(bx - ax);
    const int sy = sign(by - ay);
    if (ax + sx * n != bx || ay + sy * n != by) {
        return false;
    }
    // Spines need room to fly; they are never launched point blank.
    if ((owner->kindAbilities() & TailSpines) != 0 && n < 2) {
        return false;
    }
    for (int k = 1; k < n; ++k) {
        const Cell* cell = owner->map->cellAt(ax + sx * k, ay + sy * k);
        if (cell == nullptr || cell->solid ||
            (cell->creature != nullptr && owner->sameSide(*cell->creature))) {
            return false;
        }
    }
    dx = sx;
    dy = sy;
    return true;
}

bool MonsterController::trySpecial(int tx, int ty) {
    const int abilities = owner->kindAbilities();
    int sx = 0;
    int sy = 0;
    if (specialReady() && clearLine(owner->x, owner->y, tx, ty, sx, sy)) {
        if ((abilities & BreathesFire) != 0) {
            fireBolt(*owner, sx, sy);
            owner->specialCooldown = 5 + randomBelow(6);
        } else {
            tailSpines(*owner, sx, sy);
        }
        return true;
    }
    if ((abilities & SummonsSpiders) != 0 && owner->specialCooldown == 0) {
        summonSpiders(*dungeon, *owner,
                      owner->summonCount == 0 ? FIRST_SUMMONING : LATER_SUMMONING);
        owner->summonCount += 1;
        owner->specialCooldown = 7 + randomBelow(3);
        return true;
    }
    return false;
}

void MonsterController::planPath(bool useRanged) {
    std::vector<Square> goals{{targetX, targetY}};
    if (useRanged && specialReady()) {
        // Every square with a clear shot along one of the eight lines. Spines
        // fail at the target and next to it, so those two never end a line.
        for (int i = 0; i < 8; ++i) {
            for (int j = 0;; ++j) {
                const int cx = targetX + j * DX[i];
                const int cy = targetY + j * DY[i];
                int sx = 0;
                int sy = 0;
                if (clearLine(cx, cy, targetX, targetY, sx, sy)) {
                    goals.push_back(Square{cx, cy});
                } else if (j >= 2) {
                    break;
                }
            }
        }
    }
    path.clear();
    findPath(*owner, *owner->map, owner->x, owner->y, goals, path);
}
