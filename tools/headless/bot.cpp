#include "bot.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <functional>

#include "core/commands.h"
#include "core/directions.h"
#include "core/key_codes.h"
#include "game/player_commands.h"
#include "game/turn_tasks.h"
#include "rules/effects.h"
#include "rules/item_chooser.h"
#include "rules/item_commands.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "state/item.h"

namespace {

constexpr KeyEvent SPACE{' ', KEY_SPACE};
constexpr KeyEvent ESCAPE{KEY_ESCAPE, KEY_ESCAPE};
const KeyEvent REST = keyFor(Command::Rest);
const KeyEvent DESCEND = keyFor(Command::Descend);
const KeyEvent USE = keyFor(Command::UseOrActivate);
const KeyEvent DROP = keyFor(Command::Drop);
constexpr KeyEvent PAGE_UP{0, KEY_PAGE_UP};
constexpr KeyEvent PAGE_DOWN{0, KEY_PAGE_DOWN};

// Zapped from no further than this; closer is surer.
constexpr int ZAP_RANGE = 6;
// Rests to heal only with no monster this close.
constexpr int QUIET_RANGE = 8;
// Keys at the prompt without a turn passing before the bot tries a random step.
constexpr int IDLE_LIMIT = 12;
// From this depth on the bot reads the map scroll rather than search.
constexpr int MAPPED_DEPTH = 3;
// Turns on a level spent looking for the stairs before the whole map is read.
constexpr long SEARCH_TURNS = 60;

// The keypad key the game moves by (dx, dy), as a player of the numeric
// keypad presses it.
[[nodiscard]] KeyEvent stepKey(int dx, int dy) {
    const auto found =
        std::find_if(MOVEMENT_KEYS.begin(), MOVEMENT_KEYS.end(), [dx, dy](const MovementKey& key) {
            return key.keyCode >= KEY_KEYPAD_1 && key.keyCode <= KEY_KEYPAD_9 && key.dx == dx &&
                   key.dy == dy;
        });
    assert(found != MOVEMENT_KEYS.end() && "every step has its keypad key");
    return KeyEvent{0, found->keyCode};
}

[[nodiscard]] bool isMonster(const Creature* creature, const Creature& player) {
    return creature != nullptr && creature != &player && creature->hitPoints > 0;
}

// Kinds worth a charge: more than plain blows (a special attack or a second
// move), or blows of at least this much even at their weakest.
constexpr int HARD_BLOW = 10;

[[nodiscard]] bool isDangerous(int kind) {
    const CreatureKind& row = CREATURE_KINDS[static_cast<size_t>(kind)];
    return row.special.effect != SpecialEffect::None || (row.abilities & ExtraMove) != 0 ||
           row.damageMin >= HARD_BLOW;
}

// What a monster takes off him in an average round, in tenths of a point.
[[nodiscard]] int threat(const Creature& monster) {
    const CreatureKind& kind = monster.kindInfo();
    return kind.hitChance * (monster.damageMin + monster.damageMax) / 20;
}

template <class T>
[[nodiscard]] const T* carried(const Creature& player, std::function<bool(const T&)> accept) {
    for (const auto& item : player.inventory) {
        if (const auto* wanted = dynamic_cast<const T*>(item.get());
            wanted != nullptr && accept(*wanted)) {
            return wanted;
        }
    }
    return nullptr;
}

[[nodiscard]] const Item* potion(const Creature& player) {
    return carried<Consumable>(
        player, [](const Consumable& item) { return item.kind == PotionOfExtraHealing; });
}

[[nodiscard]] const Wand* chargedWand(const Creature& player, int kind) {
    return carried<Wand>(
        player, [kind](const Wand& wand) { return wand.kind == kind && wand.charges > 0; });
}

// How much the bot wants to keep an item; the least wanted goes first.
[[nodiscard]] int keepValue(const Item& item, const Creature& player) {
    if (player.equipped[HELD_SLOT] == &item) {
        return 100;
    }
    if (player.equipped[LEFT_HAND_SLOT] == &item || player.equipped[RIGHT_HAND_SLOT] == &item) {
        return 80;
    }
    if (const auto* consumable = dynamic_cast<const Consumable*>(&item)) {
        return consumable->kind == PotionOfExtraHealing    ? 90
               : consumable->kind == ScrollOfTeleportation ? 20
                                                           : 15;
    }
    if (const auto* wand = dynamic_cast<const Wand*>(&item)) {
        if (wand->charges <= 0) {
            return 0;
        }
        return wand->kind == StaffOfDisintegration ? 75 : wand->kind == WandOfFire ? 70 : 3;
    }
    if (const auto* ring = dynamic_cast<const Ring*>(&item)) {
        // Against the dragon's breath.
        return ring->kind == RingOfFireResistance     ? 40
               : ring->kind == RingOfPoisonResistance ? 12
                                                      : 10;
    }
    if (const auto* candle = dynamic_cast<const Candle*>(&item)) {
        return candle->turnsLeft > 0 ? 50 : 0;
    }
    // A spare weapon.
    return 5;
}

using CellTest = std::function<bool(int x, int y)>;

struct Step {
    bool found = false;
    int dx = 0;
    int dy = 0;
};

// Breadth-first over the cells passable admits, from (sx, sy) to the nearest
// cell goal accepts; the first step towards it.
[[nodiscard]] Step firstStep(int sx, int sy, const CellTest& passable, const CellTest& goal) {
    std::array<std::array<int, MAP_HEIGHT>, MAP_WIDTH> firstMove{};
    for (auto& column : firstMove) {
        column.fill(-1);
    }
    std::vector<std::pair<int, int>> queue{{sx, sy}};
    firstMove[sx][sy] = 8;
    for (size_t head = 0; head < queue.size(); ++head) {
        const auto [x, y] = queue[head];
        if (goal(x, y) && (x != sx || y != sy)) {
            const int move = firstMove[x][y];
            return Step{true, DIRECTION_STEPS[move].dx, DIRECTION_STEPS[move].dy};
        }
        for (int i = 0; i < 8; ++i) {
            const int nx = x + DIRECTION_STEPS[i].dx;
            const int ny = y + DIRECTION_STEPS[i].dy;
            if (nx < 0 || nx >= MAP_WIDTH || ny < 0 || ny >= MAP_HEIGHT || firstMove[nx][ny] >= 0 ||
                !passable(nx, ny)) {
                continue;
            }
            firstMove[nx][ny] = (x == sx && y == sy) ? i : firstMove[x][y];
            queue.emplace_back(nx, ny);
        }
    }
    return Step{};
}

} // namespace

Bot::Bot(std::uint32_t seed) : random_(seed) {}

std::optional<KeyEvent> Bot::nextKey(const Dungeon& dungeon, long turnsStarted) {
    const Task* top = topTask();
    if (top == nullptr || dynamic_cast<const TheEndTask*>(top) != nullptr) {
        return std::nullopt;
    }
    if (dynamic_cast<const ItemChooser*>(top) != nullptr) {
        return chooserKey(*top);
    }
    if (dynamic_cast<const ActivateTask*>(top) != nullptr) {
        return directionKey(*top);
    }
    const auto* prompt = dynamic_cast<const PlayerCommandTask*>(top);
    if (prompt == nullptr || dungeon.player == nullptr || dungeon.player->hitPoints <= 0) {
        // Title, help and history pages and every SPACE prompt.
        return SPACE;
    }
    if (turnsStarted != lastTurn_) {
        lastTurn_ = turnsStarted;
        idleKeys_ = 0;
    }
    if (dungeon.depth != depth_) {
        depth_ = dungeon.depth;
        arrivalTurn_ = turnsStarted;
    }
    ++idleKeys_;
    return command(dungeon, *dungeon.player);
}

KeyEvent Bot::open(ChooserMode mode, const Item& item, int dx, int dy) {
    intent_ = Intent{mode, &item, dx, dy};
    return mode == ChooserMode::Drop ? DROP : USE;
}

KeyEvent Bot::chooserKey(const Task& top) {
    const auto& chooser = static_cast<const ItemChooser&>(top);
    if (intent_.mode != chooser.mode) {
        intent_ = Intent{};
        return ESCAPE;
    }
    const ItemList& list = *chooser.itemList;
    const auto found = std::find_if(
        list.begin(), list.end(), [this](const auto& item) { return item.get() == intent_.item; });
    if (found == list.end()) {
        intent_ = Intent{};
        return ESCAPE;
    }
    const int index = static_cast<int>(found - list.begin());
    if (index < chooser.pageStart) {
        return PAGE_UP;
    }
    if (index >= chooser.pageStart + ITEMS_PER_PAGE) {
        return PAGE_DOWN;
    }
    if (!intent_.item->needsDirection() || intent_.mode != ChooserMode::PutOnOrActivate) {
        intent_ = Intent{};
    }
    const char letter = static_cast<char>('a' + index - chooser.pageStart);
    return KeyEvent{letter, letter};
}

KeyEvent Bot::directionKey(const Task& top) {
    const auto& activation = static_cast<const ActivateTask&>(top);
    const Intent intent = intent_;
    intent_ = Intent{};
    if (activation.item != intent.item || (intent.dx == 0 && intent.dy == 0)) {
        return ESCAPE;
    }
    return stepKey(intent.dx, intent.dy);
}

KeyEvent Bot::command(const Dungeon& dungeon, const Creature& player) {
    intent_ = Intent{};
    if (idleKeys_ > IDLE_LIMIT) {
        // Nothing it tried passed time: a random step, or a rest.
        const auto pick = static_cast<unsigned>(random_() % 9);
        return pick == 8 ? REST : stepKey(DIRECTION_STEPS[pick].dx, DIRECTION_STEPS[pick].dy);
    }
    // Most pressing first.
    if (auto key = drinkWhenHurt(player)) {
        return *key;
    }
    if (auto key = lighten(player)) {
        return *key;
    }
    if (findZap(dungeon, player)) {
        return USE;
    }
    if (auto key = hide(dungeon, player)) {
        return *key;
    }
    if (auto key = fight(dungeon, player)) {
        return *key;
    }
    if (auto key = restOrDescend(dungeon, player)) {
        return *key;
    }
    if (auto key = wearRing(dungeon, player)) {
        return *key;
    }
    if (auto key = readMap(dungeon, player)) {
        return *key;
    }
    return walk(dungeon, player);
}

std::optional<KeyEvent> Bot::drinkWhenHurt(const Creature& player) {
    const Item* drink = potion(player);
    if (drink == nullptr || player.hitPoints > player.maxHitPoints / 3) {
        return std::nullopt;
    }
    return open(ChooserMode::PutOnOrActivate, *drink);
}

// Overloaded, he drops the item he wants least, the heaviest of those.
std::optional<KeyEvent> Bot::lighten(const Creature& player) {
    if (!player.overloaded()) {
        return std::nullopt;
    }
    const Item* least = nullptr;
    for (const auto& item : player.inventory) {
        if (least == nullptr || keepValue(*item, player) < keepValue(*least, player) ||
            (keepValue(*item, player) == keepValue(*least, player) &&
             item->weight >= least->weight)) {
            least = item.get();
        }
    }
    if (least == nullptr) {
        return std::nullopt;
    }
    return open(ChooserMode::Drop, *least);
}

// Visibility::Unseen, the dangerous ones let him pass; the witch sends spiders at
// whoever she sees, so she is met unseen wherever she is.
std::optional<KeyEvent> Bot::hide(const Dungeon& dungeon, const Creature& player) {
    const Candle* candle =
        carried<Candle>(player, [](const Candle& item) { return !item.lit && item.turnsLeft > 0; });
    if (candle == nullptr) {
        return std::nullopt;
    }
    const bool danger = std::any_of(
        dungeon.creatures.begin(), dungeon.creatures.end(),
        [&player](const OwnedCreature& creature) {
            return isMonster(creature.get(), player) &&
                   (creature->kind == WITCH_KIND ||
                    (isDangerous(creature->kind) &&
                     chebyshev(creature->x, creature->y, player.x, player.y) <= QUIET_RANGE));
        });
    if (!danger) {
        return std::nullopt;
    }
    return open(ChooserMode::PutOnOrActivate, *candle);
}

// Whatever stands next to him is struck, first what hurts most for the blows
// it takes to fell; nearly dead, he reads himself away instead. Visibility::Unseen, he
// slips past rather than wake them.
std::optional<KeyEvent> Bot::fight(const Dungeon& dungeon, const Creature& player) {
    const Creature* foe = nullptr;
    int foeDx = 0;
    int foeDy = 0;
    for (int i = 0; i < 8; ++i) {
        const Cell* cell =
            dungeon.cellAt(player.x + DIRECTION_STEPS[i].dx, player.y + DIRECTION_STEPS[i].dy);
        if (cell == nullptr || !isMonster(cell->creature, player)) {
            continue;
        }
        const Creature& other = *cell->creature;
        if (foe == nullptr || threat(other) * foe->hitPoints > threat(*foe) * other.hitPoints) {
            foe = &other;
            foeDx = DIRECTION_STEPS[i].dx;
            foeDy = DIRECTION_STEPS[i].dy;
        }
    }
    if (foe == nullptr) {
        return std::nullopt;
    }
    if (player.hitPoints <= player.maxHitPoints / 4) {
        const Consumable* scroll = carried<Consumable>(
            player, [](const Consumable& item) { return item.kind == ScrollOfTeleportation; });
        if (scroll != nullptr) {
            return open(ChooserMode::PutOnOrActivate, *scroll);
        }
    }
    if (player.invisible) {
        return std::nullopt;
    }
    return stepKey(foeDx, foeDy);
}

// Heals whenever it is quiet, and before going down most of all.
std::optional<KeyEvent> Bot::restOrDescend(const Dungeon& dungeon, const Creature& player) {
    const Cell* here = player.currentCell();
    const bool onStairs = here != nullptr && here->isStairs;
    if (player.hitPoints < player.maxHitPoints * (onStairs ? 9 : 7) / 10) {
        const bool quiet = std::none_of(dungeon.creatures.begin(), dungeon.creatures.end(),
                                        [&player](const OwnedCreature& creature) {
                                            return isMonster(creature.get(), player) &&
                                                   chebyshev(creature->x, creature->y, player.x,
                                                             player.y) <= QUIET_RANGE;
                                        });
        if (quiet) {
            return REST;
        }
    }
    if (onStairs) {
        return DESCEND;
    }
    return std::nullopt;
}

// The left hand wears fire resistance while a dragon lives on the level,
// poison resistance otherwise; a wrong ring comes off first.
std::optional<KeyEvent> Bot::wearRing(const Dungeon& dungeon, const Creature& player) {
    const bool dragonHere =
        std::any_of(dungeon.creatures.begin(), dungeon.creatures.end(),
                    [](const OwnedCreature& creature) { return creature->kind == DRAGON_KIND; });
    const int wantedKind = dragonHere ? RingOfFireResistance : RingOfPoisonResistance;
    const Item* left = player.equipped[LEFT_HAND_SLOT];
    const auto* leftRing = dynamic_cast<const Ring*>(left);
    if (left != nullptr && (leftRing == nullptr || leftRing->kind != wantedKind)) {
        return open(ChooserMode::PutOnOrActivate, *left);
    }
    if (left != nullptr) {
        return std::nullopt;
    }
    const Ring* ring =
        carried<Ring>(player, [wantedKind](const Ring& item) { return item.kind == wantedKind; });
    if (ring == nullptr || player.equipped[RIGHT_HAND_SLOT] == ring) {
        return std::nullopt;
    }
    return open(ChooserMode::PutOnOrActivate, *ring);
}

// Deep down, the map scroll spares a dangerous search for the stairs.
std::optional<KeyEvent> Bot::readMap(const Dungeon& dungeon, const Creature& player) {
    const Consumable* map = carried<Consumable>(
        player, [](const Consumable& item) { return item.kind == ScrollOfMagicMapping; });
    if (map == nullptr || dungeon.depth < MAPPED_DEPTH) {
        return std::nullopt;
    }
    const bool stairsSeen =
        std::any_of(dungeon.cells.begin(), dungeon.cells.end(), [](const auto& column) {
            return std::any_of(column.begin(), column.end(), [](const Cell& cell) {
                return cell.isStairs && cell.visibility != Visibility::Unseen;
            });
        });
    if (stairsSeen) {
        return std::nullopt;
    }
    return open(ChooserMode::PutOnOrActivate, *map);
}

// A charged wand and a dangerous monster on one of the eight lines: the
// staff for what resists fire or when fire is spent, else fire.
bool Bot::findZap(const Dungeon& dungeon, const Creature& player) {
    const Wand* fire = chargedWand(player, WandOfFire);
    const Wand* staff = chargedWand(player, StaffOfDisintegration);
    const bool witchHere =
        std::any_of(dungeon.creatures.begin(), dungeon.creatures.end(),
                    [](const OwnedCreature& c) { return c->kind == WITCH_KIND; });
    // The staff's last charge waits for the witch.
    const bool keepForWitch =
        staff != nullptr && staff->charges == 1 && dungeon.depth < LEVEL_COUNT - 1;
    if (fire == nullptr && (staff == nullptr || keepForWitch)) {
        return false;
    }
    // The beam kills all it crosses, rock or not: worth a charge on the
    // witch, or on a row of two.
    for (int i = 0; i < 8 && staff != nullptr; ++i) {
        int inLine = 0;
        bool witch = false;
        for (int k = 1; k <= BEAM_LENGTH; ++k) {
            const Cell* cell = dungeon.cellAt(player.x + k * DIRECTION_STEPS[i].dx,
                                              player.y + k * DIRECTION_STEPS[i].dy);
            if (cell != nullptr && isMonster(cell->creature, player)) {
                ++inLine;
                witch = witch || cell->creature->kind == WITCH_KIND;
            }
        }
        if (witch || (inLine >= 2 && !keepForWitch && !witchHere)) {
            intent_ = Intent{ChooserMode::PutOnOrActivate, staff, DIRECTION_STEPS[i].dx,
                             DIRECTION_STEPS[i].dy};
            return true;
        }
    }
    for (int i = 0; i < 8; ++i) {
        for (int k = 1; k <= ZAP_RANGE; ++k) {
            const Cell* cell = dungeon.cellAt(player.x + k * DIRECTION_STEPS[i].dx,
                                              player.y + k * DIRECTION_STEPS[i].dy);
            if (cell == nullptr || cell->solid) {
                break;
            }
            const Creature* target = cell->creature;
            if (!isMonster(target, player)) {
                continue;
            }
            // The first creature on the line takes a fire bolt, whoever it is.
            if (!isDangerous(target->kind)) {
                break;
            }
            const Wand* wand = (target->resistsFire || fire == nullptr) ? staff : fire;
            if (wand == nullptr || (wand == staff && (keepForWitch || witchHere))) {
                break;
            }
            intent_ = Intent{ChooserMode::PutOnOrActivate, wand, DIRECTION_STEPS[i].dx,
                             DIRECTION_STEPS[i].dy};
            return true;
        }
    }
    return false;
}

// Towards the stairs once seen, else to the nearest edge of what he has seen;
// with nothing left to explore, the whole map is read.
KeyEvent Bot::walk(const Dungeon& dungeon, const Creature& player) const {
    const bool sneaking = player.invisible;
    const auto known = [&dungeon, sneaking](int x, int y) {
        const Cell& cell = dungeon.cellAtUnchecked(x, y);
        return cell.visibility != Visibility::Unseen && !cell.solid &&
               !(sneaking && cell.creature != nullptr);
    };
    const auto open = [&dungeon](int x, int y) { return !dungeon.cellAtUnchecked(x, y).solid; };
    // Where he has not looked he hopes for floor, as a player does.
    const auto hopeful = [&dungeon, sneaking](int x, int y) {
        const Cell& cell = dungeon.cellAtUnchecked(x, y);
        if (cell.visibility == Visibility::Unseen) {
            return true;
        }
        return !cell.solid && !(sneaking && cell.creature != nullptr);
    };
    const auto stairs = [&dungeon](int x, int y) { return dungeon.cellAtUnchecked(x, y).isStairs; };
    const auto seenStairs = [&dungeon](int x, int y) {
        const Cell& cell = dungeon.cellAtUnchecked(x, y);
        return cell.isStairs && cell.visibility != Visibility::Unseen;
    };
    const auto frontier = [&dungeon, &known](int x, int y) {
        if (!known(x, y)) {
            return false;
        }
        for (int i = 0; i < 8; ++i) {
            const Cell* next = dungeon.cellAt(x + DIRECTION_STEPS[i].dx, y + DIRECTION_STEPS[i].dy);
            if (next != nullptr && next->visibility == Visibility::Unseen) {
                return true;
            }
        }
        return false;
    };
    // With a charge for her, he steps onto one of the witch's eight lines.
    const Creature* witch = nullptr;
    for (const OwnedCreature& creature : dungeon.creatures) {
        witch = creature->kind == WITCH_KIND ? creature.get() : witch;
    }
    if (witch != nullptr && chargedWand(player, StaffOfDisintegration) != nullptr) {
        const auto aligned = [witch](int x, int y) {
            const int dx = std::abs(x - witch->x);
            const int dy = std::abs(y - witch->y);
            return (dx == 0 || dy == 0 || dx == dy) && std::max(dx, dy) <= BEAM_LENGTH;
        };
        const Step step = firstStep(player.x, player.y, open, aligned);
        if (step.found) {
            return stepKey(step.dx, step.dy);
        }
    }
    // A search that drags on costs more than it finds: after a while he
    // goes by the whole map.
    const bool searchedEnough = lastTurn_ - arrivalTurn_ > SEARCH_TURNS;
    for (const auto& [passable, goal] : std::to_array<std::pair<CellTest, CellTest>>({
             {hopeful, seenStairs},
             searchedEnough ? std::pair<CellTest, CellTest>{open, stairs}
                            : std::pair<CellTest, CellTest>{known, frontier},
             {open, stairs},
         })) {
        const Step step = firstStep(player.x, player.y, passable, goal);
        if (step.found) {
            return stepKey(step.dx, step.dy);
        }
    }
    return REST;
}
