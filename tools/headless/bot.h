#pragma once
// An automatic player for reliability runs. It presses the keys a person
// would, but may read the whole world to choose them: it walks to the stairs
// (exploring while it has not seen them, for a while), fights what blocks
// it, drinks a potion when badly hurt, zaps its wands at dangerous monsters,
// drops its least useful items when overloaded, and descends.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/task.h"

class Creature;
class Dungeon;
class Item;
enum class ChooserMode;

class Bot {
public:
    // The seed only breaks the bot out of a spot where nothing it tries
    // passes time; the same seed and game give the same keys.
    explicit Bot(std::uint32_t seed);

    // The next key, or none when the game is over. turnsStarted counts the
    // game's turns; messages are those shown so far, oldest first.
    [[nodiscard]] std::optional<KeyEvent> nextKey(const Dungeon& dungeon, long turnsStarted,
                                                  const std::vector<std::string>& messages);

private:
    // What the bot meant when it opened the item list.
    struct Intent {
        std::optional<ChooserMode> mode;
        const Item* item = nullptr;
        int dx = 0;
        int dy = 0;
    };

    [[nodiscard]] KeyEvent command(const Dungeon& dungeon, const Creature& player,
                                   const std::vector<std::string>& messages);
    // The steps of a command, most pressing first; each answers a key when
    // it applies.
    [[nodiscard]] std::optional<KeyEvent> drinkWhenHurt(const Creature& player);
    [[nodiscard]] std::optional<KeyEvent> lighten(const Creature& player,
                                                  const std::vector<std::string>& messages);
    [[nodiscard]] std::optional<KeyEvent> hide(const Dungeon& dungeon, const Creature& player);
    [[nodiscard]] std::optional<KeyEvent> fight(const Dungeon& dungeon, const Creature& player);
    [[nodiscard]] std::optional<KeyEvent> restOrDescend(const Dungeon& dungeon,
                                                        const Creature& player);
    [[nodiscard]] std::optional<KeyEvent> wearRing(const Dungeon& dungeon, const Creature& player);
    [[nodiscard]] std::optional<KeyEvent> readMap(const Dungeon& dungeon, const Creature& player);
    [[nodiscard]] KeyEvent chooserKey(const Task& top);
    [[nodiscard]] KeyEvent directionKey(const Task& top);
    [[nodiscard]] KeyEvent open(ChooserMode mode, const Item& item, int dx = 0, int dy = 0);
    [[nodiscard]] bool findZap(const Dungeon& dungeon, const Creature& player);
    [[nodiscard]] KeyEvent walk(const Dungeon& dungeon, const Creature& player) const;

    std::mt19937 random_;
    Intent intent_;
    // Keys pressed at the command prompt since a turn last passed.
    int idleKeys_ = 0;
    long lastTurn_ = -1;
    // The level the bot is on and the turn it arrived there.
    int depth_ = -1;
    long arrivalTurn_ = 0;
};
