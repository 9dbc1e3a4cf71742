/*
 * Gives back a function-local static RunRecord, built on its first call.
 */
#include "core/run_record.h"

RunRecord& runRecord() {
    static RunRecord record;
    return record;
}
