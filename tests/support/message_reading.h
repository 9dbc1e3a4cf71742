#pragma once
// Runs what is queued and reads back the messages the player saw, in order.

#include <string>
#include <vector>

// Runs the task stack until it is empty, answering every SPACE prompt, and
// returns the messages shown meanwhile. Only for stacks that hold no task
// waiting for a key other than SPACE.
[[nodiscard]] std::vector<std::string> readMessages();
