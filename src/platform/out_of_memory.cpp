/*
 * The new handler throws at once, so operator new never retries after a failure.
 */
#include "platform/out_of_memory.h"

namespace {

void throwOutOfMemory() {
    throw OutOfMemory();
}

} // namespace

void installOutOfMemoryHandler() {
    std::set_new_handler(throwOutOfMemory);
}
