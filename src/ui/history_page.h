#pragma once
// The message history page.

#include "core/task.h"

// The newest messages that fit on one screen, newest at the bottom, in
// alternating colours. SPACE or Escape leaves.
class HistoryTask : public TaskOf<HistoryTask> {
public:
    HistoryTask();
    void run(const KeyEvent* key) override;
    void draw() const override;
};
