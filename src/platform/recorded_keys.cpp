#include "platform/recorded_keys.h"

void RecordedKeys::record(const KeyEvent& key) {
    if (!recording_.ok()) {
        return;
    }
    recording_.write(key);
    if (!recording_.ok()) {
        err_ << "marrowdeep: " << recording_.error() << "; the game goes on unrecorded"
             << std::endl;
    }
}
