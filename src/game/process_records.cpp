#include "game/process_records.h"

#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "state/creature.h"

void resetProcessRecords() {
    resetTaskStack();
    resetMessageLog();
    resetCreationSerial();
    resetRandom();
}
