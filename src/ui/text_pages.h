#pragma once
// The full-screen title and help pages. Each hides the map while on top of the
// stack and puts itself back on every key it does not leave on.

#include <string>

#include "core/console.h"
#include "core/task.h"

// The explanatory text of the pages, and every other message on the history page.
inline constexpr ColourPair PAGE_BLUE_COLOURS{128, 128, 255, 0, 0, 0};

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
