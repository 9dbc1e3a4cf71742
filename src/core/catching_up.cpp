/*
 * One process-wide flag marks skipped frames; SkippedFrames sets it and restores the earlier
 * value, so scopes nest.
 */
#include "core/catching_up.h"

namespace {

bool skipping = false;

} // namespace

bool framesSkipped() {
    return skipping;
}

SkippedFrames::SkippedFrames() : before_(skipping) {
    skipping = true;
}

SkippedFrames::~SkippedFrames() {
    skipping = before_;
}
