#pragma once
// The message history page, and the one hint the game gives unasked.

#include "core/task.h"

// Posted by the field of view the first time in a game the down staircase is seen.
inline constexpr char STAIRS_HINT_TEXT[] =
    "You see some stairs, going down.  Presumably your grandchildren are deeper in the dungeon.";

// The newest messages that fit on one screen, newest at the bottom, in
// alternating colours. SPACE or Escape leaves.
class HistoryTask : public TaskOf<HistoryTask> {
public:
    HistoryTask();
    void run(const KeyEvent* key) override;
    void draw() const override;
};
