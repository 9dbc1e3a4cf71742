/*
 * Turns a key's code, never its character, into a one-cell step by scanning MOVEMENT_KEYS.
 */
#include "core/key_codes.h"

bool directionForKey(const KeyEvent& key, int& dx, int& dy) {
    for (const MovementKey& movement : MOVEMENT_KEYS) {
        if (movement.keyCode == key.keyCode) {
            dx = movement.dx;
            dy = movement.dy;
            return true;
        }
    }
    return false;
}
