#pragma once
// A failed allocation always throws, with the text the fatal error box shows.

#include <new>

class OutOfMemory : public std::bad_alloc {
public:
    [[nodiscard]] const char* what() const noexcept override { return "bad allocation"; }
};

// Makes every failed operator new throw OutOfMemory.
void installOutOfMemoryHandler();
