#pragma once
// Damage and poison as tasks, so their consequences come in stack order.

#include "core/relocation.h"
#include "core/task.h"
#include "state/damage_kind.h"

class Creature;

// One blow: the roll to hit, then the damage and any poisoning as tasks.
void attack(Creature& attacker, Creature& defender);

class DamageTask : public TaskOf<DamageTask> {
public:
    DamageTask(Creature* source, Creature* target, DamageKind damageKind, int amount)
        : source(source), target(target), damageKind(damageKind), amount(amount) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override {
        moved.move(source);
        moved.move(target);
    }

    Creature* source;
    Creature* target;
    DamageKind damageKind;
    int amount;
};

class PoisonTask : public TaskOf<PoisonTask> {
public:
    PoisonTask(Creature* source, Creature* target, int turns)
        : source(source), target(target), turns(turns) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override {
        moved.move(source);
        moved.move(target);
    }

    Creature* source;
    Creature* target;
    int turns;
};
