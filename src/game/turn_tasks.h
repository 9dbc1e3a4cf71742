#pragma once
// The tasks that sequence the game: the steps of a turn, the level change,
// the end screen, overlay frames and spawned creatures.

#include <memory>
#include <vector>

#include "core/task.h"
#include "state/overlay.h"

class Creature;
class Dungeon;

class PlayerCommandTask : public TaskOf<PlayerCommandTask> {
public:
    PlayerCommandTask(Dungeon* dungeon, Creature* player);
    void run(const KeyEvent* key) override;

    Dungeon* dungeon;
    Creature* player;
};

class MonsterTurnsTask : public TaskOf<MonsterTurnsTask> {
public:
    explicit MonsterTurnsTask(std::vector<Creature*>* creatures) : creatures(creatures) {}
    void run(const KeyEvent* key) override;

    std::vector<Creature*>* creatures;
};

class SweepDeadTask : public TaskOf<SweepDeadTask> {
public:
    explicit SweepDeadTask(std::vector<Creature*>* creatures) : creatures(creatures) {}
    void run(const KeyEvent* key) override;

    std::vector<Creature*>* creatures;
};

class CreatureUpkeepTask : public TaskOf<CreatureUpkeepTask> {
public:
    explicit CreatureUpkeepTask(Creature* creature) : creature(creature) {}
    void run(const KeyEvent* key) override;

    Creature* creature;
};

class NewLevelTask : public TaskOf<NewLevelTask> {
public:
    explicit NewLevelTask(Dungeon* dungeon) : dungeon(dungeon) {}
    void run(const KeyEvent* key) override;

    Dungeon* dungeon;
};

class ArrivalMessageTask : public TaskOf<ArrivalMessageTask> {
public:
    explicit ArrivalMessageTask(Dungeon* dungeon) : dungeon(dungeon) {}
    void run(const KeyEvent* key) override;

    Dungeon* dungeon;
};

class TheEndTask : public TaskOf<TheEndTask> {
public:
    explicit TheEndTask(Dungeon* dungeon);
    void run(const KeyEvent* key) override;
    void draw() const override;

    Dungeon* dungeon;
};

class OverlayFrameTask : public TaskOf<OverlayFrameTask> {
public:
    OverlayFrameTask(Dungeon* dungeon, const OverlayLayer& layer)
        : dungeon(dungeon), layer(std::make_shared<const OverlayLayer>(layer)) {}
    void run(const KeyEvent* key) override;

    Dungeon* dungeon;
    // Frames are immutable once built, so clones share one copy.
    std::shared_ptr<const OverlayLayer> layer;
};

class OverlayClearTask : public TaskOf<OverlayClearTask> {
public:
    explicit OverlayClearTask(Dungeon* dungeon) : dungeon(dungeon) {}
    void run(const KeyEvent* key) override;

    Dungeon* dungeon;
};

class SpawnCreatureTask : public TaskOf<SpawnCreatureTask> {
public:
    SpawnCreatureTask(Dungeon* dungeon, Dungeon* map, int x, int y, int kind, bool withKit)
        : dungeon(dungeon), map(map), x(x), y(y), kind(kind), withKit(withKit) {}
    void run(const KeyEvent* key) override;

    Dungeon* dungeon;
    Dungeon* map;
    int x;
    int y;
    int kind;
    bool withKit;
};
