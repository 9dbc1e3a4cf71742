#include "fuzz_keys.h"

#include <array>

#include "core/key_codes.h"
#include "game/player_commands.h"

namespace {

constexpr KeyEvent SPACE{' ', KEY_SPACE};
constexpr KeyEvent ESCAPE{KEY_ESCAPE, KEY_ESCAPE};

// Keys that end a level or open screens, each as likely as the other.
constexpr auto OTHER_COMMANDS = std::to_array<KeyEvent>({
    {'>', '.'},
    {KEY_RETURN, KEY_RETURN},
    {KEY_RETURN, KEY_KEYPAD_ENTER},
    {'m', 'm'},
    {'M', 'm'},
    {0, KEY_F2},
    {'?', '/'},
    {0, KEY_F1},
    {0, KEY_PAGE_UP},
    {0, KEY_PAGE_DOWN},
    {0, KEY_KEYPAD_9},
    {0, KEY_KEYPAD_3},
    {0, 301}, // Caps Lock
    {0, 304}, // left Shift
    {0, 308}, // left Alt
});

constexpr auto REST_KEYS =
    std::to_array<KeyEvent>({{'.', '.'}, {'5', KEY_DIGIT_5}, {0, KEY_KEYPAD_5}});

// Each command letter, in either case.
constexpr auto ITEM_COMMANDS = std::to_array<char>({'i', 'a', 'w', 'd', 'p', 'g'});

// The character a movement key gives: digits and the laptop letters have one.
[[nodiscard]] char characterOf(int keyCode) {
    return (keyCode >= '1' && keyCode <= '9') || (keyCode >= 'a' && keyCode <= 'z')
               ? static_cast<char>(keyCode)
               : 0;
}

} // namespace

FuzzKeys::FuzzKeys(std::uint32_t seed) : random_(seed) {}

// Plain remainder, not a library distribution: those differ between
// standard libraries, and the keys must not.
unsigned FuzzKeys::below(unsigned n) {
    return static_cast<unsigned>(random_() % n);
}

KeyEvent FuzzKeys::movementKey() {
    const MovementKey& movement = MOVEMENT_KEYS[below(MOVEMENT_KEYS.size())];
    return KeyEvent{characterOf(movement.keyCode), movement.keyCode};
}

// Any key code a keyboard could send and any byte as its character.
KeyEvent FuzzKeys::noiseKey() {
    const int keyCode = static_cast<int>(below(401));
    const auto character = static_cast<unsigned char>(below(256));
    return KeyEvent{static_cast<char>(character), keyCode};
}

void FuzzKeys::queueItemCommand() {
    char command = ITEM_COMMANDS[below(ITEM_COMMANDS.size())];
    if (below(4) == 0) {
        command = static_cast<char>(command - 'a' + 'A');
    }
    pending_.push_back(KeyEvent{command, command | 0x20});
    if (below(6) == 0) {
        pending_.push_back(KeyEvent{0, below(2) == 0 ? KEY_PAGE_DOWN : KEY_PAGE_UP});
    }
    // Mostly an item that is there: inventories hold about fourteen.
    const char letter = static_cast<char>('a' + (below(3) == 0 ? below(26) : below(15)));
    pending_.push_back(KeyEvent{letter, letter});
    const unsigned after = below(10);
    if (after < 7) {
        pending_.push_back(movementKey());
    } else if (after == 7) {
        pending_.push_back(ESCAPE);
    } else if (after == 8) {
        pending_.push_back(SPACE);
    }
}

KeyEvent FuzzKeys::next() {
    if (pending_.empty()) {
        const unsigned roll = below(100);
        if (roll < 45) {
            // Sometimes a walk down a corridor rather than a single step.
            const KeyEvent step = movementKey();
            for (unsigned steps = below(4) == 0 ? 2 + below(11) : 1; steps > 0; --steps) {
                pending_.push_back(step);
            }
        } else if (roll < 55) {
            pending_.push_back(REST_KEYS[below(REST_KEYS.size())]);
        } else if (roll < 67) {
            queueItemCommand();
        } else if (roll < 77) {
            pending_.push_back(SPACE);
        } else if (roll < 80) {
            pending_.push_back(ESCAPE);
        } else if (roll < 88) {
            pending_.push_back(OTHER_COMMANDS[below(OTHER_COMMANDS.size())]);
        } else {
            pending_.push_back(noiseKey());
        }
    }
    const KeyEvent key = pending_.front();
    pending_.pop_front();
    return key;
}
