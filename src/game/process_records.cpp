/*
 * Replaces the process's run record with a fresh, default-constructed one.
 */
#include "game/process_records.h"

#include "core/run_record.h"

void resetProcessRecords() {
    runRecord() = RunRecord{};
}
