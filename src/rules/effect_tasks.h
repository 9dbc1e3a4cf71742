#pragma once
// The tasks an effect queues: its animation frames over the map, the frame
// that clears them, and the creatures it calls up.

#include <memory>

#include "core/relocation.h"
#include "core/task.h"
#include "state/overlay.h"

class Dungeon;

class OverlayFrameTask : public TaskOf<OverlayFrameTask> {
public:
    OverlayFrameTask(Dungeon* dungeon, const OverlayLayer& layer)
        : dungeon(dungeon), layer(std::make_shared<const OverlayLayer>(layer)) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override { moved.move(dungeon); }

    Dungeon* dungeon;
    // Frames are immutable once built, so clones share one copy.
    std::shared_ptr<const OverlayLayer> layer;
};

class OverlayClearTask : public TaskOf<OverlayClearTask> {
public:
    explicit OverlayClearTask(Dungeon* dungeon) : dungeon(dungeon) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override { moved.move(dungeon); }

    Dungeon* dungeon;
};

class SpawnCreatureTask : public TaskOf<SpawnCreatureTask> {
public:
    SpawnCreatureTask(Dungeon* world, int x, int y, int kind, bool withKit)
        : world(world), x(x), y(y), kind(kind), withKit(withKit) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override { moved.move(world); }

    Dungeon* world;
    int x;
    int y;
    int kind;
    bool withKit;
};
