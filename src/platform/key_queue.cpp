/*
 * A ring of CAPACITY slots: first_ indexes the oldest key and count_ those after it, with
 * positions wrapping modulo CAPACITY.
 */
#include "platform/key_queue.h"

void KeyQueue::push(const KeyEvent& key) {
    if (count_ == CAPACITY) {
        return;
    }
    keys_[(first_ + count_) % CAPACITY] = key;
    ++count_;
}

bool KeyQueue::take(KeyEvent& key) {
    if (count_ == 0) {
        return false;
    }
    key = keys_[first_];
    first_ = (first_ + 1) % CAPACITY;
    --count_;
    return true;
}

void KeyQueue::clear() {
    first_ = 0;
    count_ = 0;
}
