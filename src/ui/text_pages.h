#pragma once
// The full-screen title and help pages. Each hides the map while on top of the
// stack and puts itself back on every key it does not leave on.

#include <string>

#include "engine/task.h"

// Key codes the pages react to besides SPACE.
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_F1 = 282;

// The title bar on row 0: title across the full width in the message colours,
// keyLabel one column after the title in the prompt colours.
void drawHeader(const std::string& title, const std::string& keyLabel);

// The story and the basic controls, shown once at the start. SPACE leaves;
// "?" or F1 opens help and comes back here afterwards.
class TitleTask : public TaskOf<TitleTask> {
public:
    TitleTask();
    void run(const KeyEvent* key) override;
    void draw() const override;
};

// Every key of the game. SPACE or Escape leaves.
class HelpTask : public TaskOf<HelpTask> {
public:
    HelpTask();
    void run(const KeyEvent* key) override;
    void draw() const override;
};
