#include "rules/effects.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/message_log.h"
#include "core/random.h"
#include "rules/combat.h"
#include "rules/effect_tasks.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "state/phrasing.h"

namespace {

constexpr int BEAM_DAMAGE = 999;
constexpr int MAX_SUMMON_RADIUS = 4;
// Spiders the witch calls up the first time, and every later time.
constexpr int FIRST_SUMMONING = 5;
constexpr int LATER_SUMMONING = 3;
constexpr ColourPair BEAM_COLOURS{255, 255, 0, 0, 0, 0};
constexpr ColourPair SPINE_COLOURS{192, 192, 192, 0, 0, 0};

[[nodiscard]] bool inView(const Cell& cell) {
    return cell.visibility == Visibility::InView;
}

// One effect's animation: the clear task goes in first so that it runs last,
// then (when the player watches) a forced SPACE prompt above it; the frame
// and the effect's own message go in last, so they come first.
class EffectAnimation {
public:
    EffectAnimation(Dungeon& map, bool seen)
        : map_(map), seen_(seen), layer_(std::make_unique<OverlayLayer>()) {
        pushTask(OverlayClearTask(&map_));
        if (seen_) {
            pushTask(MessageFlushTask(true));
        }
    }

    void mark(int x, int y, char glyph, const ColourPair& colours) {
        (*layer_)[x][y] = OverlayEntry{true, glyph, colours};
    }

    void show(const std::string& message) const {
        if (seen_) {
            pushTask(OverlayFrameTask(&map_, *layer_));
            postMessage(message);
        }
    }

private:
    Dungeon& map_;
    bool seen_;
    std::unique_ptr<OverlayLayer> layer_;
};

// Steps to the first creature, or to the last open cell before a wall or the
// map edge (0 when that is the caster's own cell). Looking sets seen.
[[nodiscard]] int traceBolt(const Creature& caster, int dx, int dy, bool& seen) {
    const Dungeon& map = *caster.world;
    int n = 0;
    for (;;) {
        n += 1;
        const Cell* cell = map.cellAt(caster.x + n * dx, caster.y + n * dy);
        if (cell == nullptr || cell->solid) {
            return n - 1;
        }
        if (inView(*cell)) {
            seen = true;
        }
        if (cell->creature != nullptr) {
            return n;
        }
    }
}

[[nodiscard]] int countFreeCells(const Dungeon& map, int cx, int cy, int radius) {
    int free = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const Cell* cell = map.cellAt(x, y);
            if (cell != nullptr && !cell->solid && cell->creature == nullptr) {
                ++free;
            }
        }
    }
    return free;
}

// One draw, even for the resistant.
[[nodiscard]] int rollDamage(const DamageRoll& roll, const Creature& victim) {
    const int damage = roll.base + (roll.spread > 0 ? randomBelow(roll.spread) : 0);
    return roll.kind == DamageKind::Fire && victim.resistsFire ? damage - FIRE_RESISTED : damage;
}

using BlowText = std::string (*)(const Creature& source, const Creature& target, int damage);

// Whoever stands on cell as a bolt or volley passes is struck: the damage is
// drawn and queued, and the blow told where the player sees it.
void strikeInPassing(Creature& caster, const Cell& cell, const DamageRoll& damageRoll,
                     BlowText blowText) {
    if (Creature* victim = cell.creature; victim != nullptr) {
        const int damage = rollDamage(damageRoll, *victim);
        pushTask(DamageTask(&caster, victim, damageRoll.kind, damage));
        if (inView(cell) || victim->isPlayer()) {
            postMessage(blowText(caster, *victim, damage));
        }
    }
}

} // namespace

char lineGlyph(int dx, int dy) {
    return lineGlyphs[static_cast<size_t>(3 * (dx + 1) + (dy + 1))];
}

ColourPair fireColour(int step) {
    const int a = step < 2 ? 0 : step - 1;
    const int green = std::clamp(320 - 64 * a, 0, 255);
    const int blue = std::clamp(192 - 128 * a, 0, 255);
    return ColourPair{255, green, blue, 0, 0, 0};
}

void teleportRandomly(Creature& creature) {
    const Dungeon& map = *creature.world;
    int x = 0;
    int y = 0;
    do {
        x = randomBelow(MAP_WIDTH);
        y = randomBelow(MAP_HEIGHT);
    } while (!creature.canEnter(map.cellAt(x, y)) && !(x == creature.x && y == creature.y));
    teleportTo(creature, x, y);
}

void teleportTo(Creature& creature, int x, int y) {
    bool seen = creature.isVisibleOrPlayer();
    creature.moveTo(x, y);
    seen = seen || creature.isVisible();
    // Pushed after the items-here text, so it reads first.
    if (seen) {
        postMessage("Pop!");
    }
}

void disintegrationBeam(Creature& creature, int dx, int dy) {
    Dungeon& map = *creature.world;
    bool seen = creature.isVisibleOrPlayer();
    for (int i = 1; i <= BEAM_LENGTH; ++i) {
        const Cell* cell = map.cellAt(creature.x + i * dx, creature.y + i * dy);
        if (cell != nullptr && inView(*cell)) {
            seen = true;
        }
    }
    EffectAnimation animation(map, seen);
    // Far end first, so the nearest cell resolves first.
    for (int i = BEAM_LENGTH; i >= 1; --i) {
        const int x = creature.x + i * dx;
        const int y = creature.y + i * dy;
        Cell* cell = map.cellAt(x, y);
        if (cell == nullptr) {
            continue;
        }
        if (cell->creature != nullptr) {
            pushTask(
                DamageTask(&creature, cell->creature, DamageKind::Disintegration, BEAM_DAMAGE));
        }
        while (!cell->items.empty()) {
            if (inView(*cell)) {
                postMessage("A " + cell->items.front()->name + " is disintegrated!");
            }
            cell->items.erase(cell->items.begin());
        }
        if (cell->solid) {
            cell->glyph = ':';
            cell->solid = false;
        }
        animation.mark(x, y, '*', BEAM_COLOURS);
    }
    animation.show("Zap!");
}

void displace(Creature& creature, int dx, int dy) {
    const Dungeon& map = *creature.world;
    bool found = false;
    int targetX = 0;
    int targetY = 0;
    for (int i = 1;; ++i) {
        const int x = creature.x + i * dx;
        const int y = creature.y + i * dy;
        const Cell* cell = map.cellAt(x, y);
        if (cell == nullptr || cell->solid) {
            break;
        }
        if (creature.canEnter(cell)) {
            found = true;
            targetX = x;
            targetY = y;
        }
    }
    if (found) {
        teleportTo(creature, targetX, targetY);
    } else if (creature.isPlayer()) {
        postMessage("Nothing happens.");
    }
}

// Visits the cells a bolt of length n reaches, nearest first; a bolt that met
// a wall or the map's edge at once lands on the caster's own cell.
template <class Visit> void walkBolt(const Creature& caster, int dx, int dy, int n, Visit visit) {
    for (int k = n == 0 ? 0 : 1; k <= n; ++k) {
        const int x = caster.x + k * dx;
        const int y = caster.y + k * dy;
        if (const Cell* cell = caster.world->cellAt(x, y); cell != nullptr) {
            visit(k, x, y, *cell);
        }
    }
}

void fireBolt(Creature& creature, int dx, int dy, const DamageRoll& damageRoll) {
    bool seen = creature.isVisibleOrPlayer();
    const int n = traceBolt(creature, dx, dy, seen);
    EffectAnimation animation(*creature.world, seen);
    walkBolt(creature, dx, dy, n, [&](int k, int x, int y, const Cell& cell) {
        strikeInPassing(creature, cell, damageRoll, burnedText);
        animation.mark(x, y, k == n ? '*' : lineGlyph(dx, dy), fireColour(k));
    });
    animation.show("Whoosh!");
}

void tailSpines(Creature& creature, int dx, int dy, const DamageRoll& damageRoll) {
    bool seen = creature.isVisibleOrPlayer();
    const int n = traceBolt(creature, dx, dy, seen);
    EffectAnimation animation(*creature.world, seen);
    walkBolt(creature, dx, dy, n, [&](int k, int x, int y, const Cell& cell) {
        strikeInPassing(creature, cell, damageRoll, spineText);
        // A volley, not a beam: every other cell, and no head.
        if (k % 2 == 1) {
            animation.mark(x, y, lineGlyph(dx, dy), SPINE_COLOURS);
        }
    });
    animation.show(spinesLaunchedText(creature));
}

void summonSpiders(Creature& summoner, int count) {
    Dungeon& map = *summoner.world;
    bool seen = summoner.isVisibleOrPlayer();
    int radius = 0;
    int free = 0;
    while (free < count && radius < MAX_SUMMON_RADIUS) {
        radius += 1;
        free = countFreeCells(map, summoner.x, summoner.y, radius);
    }
    // One draw per free cell, in reading order: every set of cells is as
    // likely as any other.
    int placed = 0;
    for (int y = summoner.y - radius; y <= summoner.y + radius; ++y) {
        for (int x = summoner.x - radius; x <= summoner.x + radius; ++x) {
            const Cell* cell = map.cellAt(x, y);
            if (cell == nullptr || cell->solid || cell->creature != nullptr) {
                continue;
            }
            if (randomBelow(static_cast<unsigned>(free)) < count - placed) {
                pushTask(SpawnCreatureTask(&map, x, y, GIANT_SPIDER_KIND, false));
                placed += 1;
                if (inView(*cell)) {
                    seen = true;
                }
            }
            free -= 1;
        }
    }
    if (seen && placed > 0) {
        postMessage(placed == 1 ? "There's a puff of smoke.  A spider appears!"
                                : "There's a puff of smoke.  Spiders appear!");
    }
}

void useSpecialAttack(Creature& user, int dx, int dy) {
    const SpecialAttack& special = user.kindInfo().special;
    switch (special.effect) {
    case SpecialEffect::None:
        break;
    case SpecialEffect::FireBolt:
        fireBolt(user, dx, dy, special.damage);
        break;
    case SpecialEffect::TailSpines:
        tailSpines(user, dx, dy, special.damage);
        break;
    case SpecialEffect::SummonSpiders:
        summonSpiders(user, user.summonCount == 0 ? FIRST_SUMMONING : LATER_SUMMONING);
        user.summonCount += 1;
        break;
    }
}
