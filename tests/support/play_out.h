#pragma once
// For scenarios that let the game run on its own: every queued task runs and
// every SPACE prompt is answered, as a patient player would.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Runs the stack until it is empty, pressing SPACE at each prompt; any other
// task that waits for a key fails the test (and stops). Returns the messages
// shown, in the order the player read them.
std::vector<std::string> playOut();
// The same, calling onMessage with each message as it reaches the screen, while
// the game is still in the middle of the step that posted it.
std::vector<std::string> playOut(const std::function<void(const std::string&)>& onMessage);

// True while a SPACE prompt waits on top of the stack.
[[nodiscard]] bool spacePromptWaiting();

// What randomBelow gives for each n in turn after seedRandom(seed); the
// generator is left freshly seeded with seed, so the game draws the same.
[[nodiscard]] std::vector<int> peekDraws(unsigned seed, std::initializer_list<unsigned> ns);
