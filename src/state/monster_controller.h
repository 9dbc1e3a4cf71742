#pragma once
// The behaviour state embedded in every creature. The player's is never run.

#include <deque>
#include <vector>

class Creature;
class Dungeon;

enum ControllerMode : int {
    Unset = 0,
    Waiting = 1,
    Warning = 2,
    Travelling = 3,
    Hunting = 4,
    Provoked = 5,
};

// Direction i (0..7) clockwise from north; rows grow downwards.
inline constexpr int DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct Square {
    int x = 0;
    int y = 0;
};

class MonsterController {
public:
    explicit MonsterController(Dungeon* dungeon) : dungeon(dungeon) {}
    // At the end of building the creature: home is its square now.
    void initialise(Creature* creature, int kindBehaviour, int kindWarning);

    // One move; a full turn may use waiting, warning, travelling and the
    // special abilities, an extra move only hunts.
    void act(bool fullTurn);
    void onTargetSighted();
    // Waiting or Travelling to a drawn destination, by the behaviour.
    void replan();
    // Takes the path's next step, or strikes whoever of the other side stands there.
    [[nodiscard]] bool followPath();
    [[nodiscard]] bool stepBy(int dx, int dy, bool& moved);
    [[nodiscard]] bool specialReady() const;
    // True when b lies on one of the eight lines from a with nothing of the
    // owner's side and no rock between; (dx, dy) is then the step along it.
    [[nodiscard]] bool clearLine(int ax, int ay, int bx, int by, int& dx, int& dy) const;
    [[nodiscard]] bool trySpecial(int tx, int ty);
    // A path to the target or, with useRanged and a ready ability, to the
    // nearest square with a clear line to it.
    void planPath(bool useRanged);
    // A creature damaged, poisoned or missed by attacker reacts; only the
    // player's blows provoke.
    void provoke(Creature* attacker);

    Dungeon* dungeon;
    Creature* owner = nullptr;
    int behaviour = 0;
    int homeX = 0;
    int homeY = 0;
    int warning = 0;
    bool warned = false;
    int mode = Unset;
    std::deque<int> path;
    int waitTimer = 0;
    int targetX = 0;
    int targetY = 0;
    bool hasTarget = false;

private:
    // One pass over the mode; true when the move is to be dispatched once more.
    [[nodiscard]] bool dispatch(bool fullTurn, bool sighted);
    // Travelling, with a fresh path to (x, y).
    void travelTo(int x, int y);
};

// Best-first search from the goals back to (startX, startY); appends the
// directions to walk to path. Goals off the map are skipped.
bool findPath(const Creature& searcher, const Dungeon& map, int startX, int startY,
              const std::vector<Square>& goals, std::deque<int>& path);
