#include "ui/status_line.h"

namespace {
StatusSnapshot snapshot;
}

void drawStatusLine(int, const Dungeon&, const Creature*) {}
const StatusSnapshot& statusSnapshot() {
    return snapshot;
}
void resetStatusSnapshot() {
    snapshot = StatusSnapshot{};
}
