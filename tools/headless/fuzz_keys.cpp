#include "fuzz_keys.h"

#include <array>
#include <cctype>
#include <vector>

#include "core/commands.h"
#include "core/key_codes.h"

namespace {

constexpr KeyEvent SPACE{' ', KEY_SPACE};
constexpr KeyEvent ESCAPE{KEY_ESCAPE, KEY_ESCAPE};

// Commands whose keys are pressed as they are, each key as likely as any
// other: those that end a level or open screens (letters in either case).
constexpr auto OTHER_COMMANDS =
    std::to_array<Command>({Command::Descend, Command::History, Command::Help});

// Keys that are no command but mean something on some screen, or to the prompt.
constexpr auto OTHER_KEYS = std::to_array<KeyEvent>({
    {0, KEY_PAGE_UP},
    {0, KEY_PAGE_DOWN},
    {0, KEY_KEYPAD_9},
    {0, KEY_KEYPAD_3},
    {0, 301}, // Caps Lock
    {0, 304}, // left Shift
    {0, 308}, // left Alt
});

// Commands that open the item list, their letters pressed by queueItemCommand.
constexpr auto ITEM_COMMANDS = std::to_array<Command>(
    {Command::UseOrActivate, Command::Wield, Command::Drop, Command::PickUp});

[[nodiscard]] std::vector<KeyEvent> otherKeys() {
    std::vector<KeyEvent> keys;
    for (const Command command : OTHER_COMMANDS) {
        for (const CommandKey& commandKey : commandRow(command).usedKeys()) {
            const KeyEvent typed = commandKey.typed;
            keys.push_back(typed);
            if (std::islower(static_cast<unsigned char>(typed.character)) != 0) {
                keys.push_back(
                    KeyEvent{static_cast<char>(typed.character - 'a' + 'A'), typed.keyCode});
            }
        }
    }
    keys.insert(keys.end(), OTHER_KEYS.begin(), OTHER_KEYS.end());
    return keys;
}

[[nodiscard]] std::vector<KeyEvent> keysOf(Command command) {
    std::vector<KeyEvent> keys;
    for (const CommandKey& commandKey : commandRow(command).usedKeys()) {
        keys.push_back(commandKey.typed);
    }
    return keys;
}

[[nodiscard]] std::vector<char> itemCommandLetters() {
    std::vector<char> letters;
    for (const Command command : ITEM_COMMANDS) {
        for (const CommandKey& commandKey : commandRow(command).usedKeys()) {
            letters.push_back(commandKey.typed.character);
        }
    }
    return letters;
}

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
    static const std::vector<char> letters = itemCommandLetters();
    char command = letters[below(static_cast<unsigned>(letters.size()))];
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
            static const std::vector<KeyEvent> restKeys = keysOf(Command::Rest);
            pending_.push_back(restKeys[below(static_cast<unsigned>(restKeys.size()))]);
        } else if (roll < 67) {
            queueItemCommand();
        } else if (roll < 77) {
            pending_.push_back(SPACE);
        } else if (roll < 80) {
            pending_.push_back(ESCAPE);
        } else if (roll < 88) {
            static const std::vector<KeyEvent> others = otherKeys();
            pending_.push_back(others[below(static_cast<unsigned>(others.size()))]);
        } else {
            pending_.push_back(noiseKey());
        }
    }
    const KeyEvent key = pending_.front();
    pending_.pop_front();
    return key;
}
