#pragma once
// The message line: one message at a time over the top rows of the map. A
// message is a task on the stack, so it shows exactly when the game reaches
// it; a second message waits behind a SPACE prompt. Everything shown is kept
// in a short history for the history page.

#include <deque>
#include <functional>
#include <string>

#include "core/task.h"
#include "core/wrap_text.h"

inline constexpr int HISTORY_LIMIT = 39;

struct MessageLog {
    bool shown = false;              // a message is on screen
    bool more = false;               // draw " SPACE" after it
    std::string current;             // the message on screen
    std::deque<std::string> history; // oldest first, at most HISTORY_LIMIT
};

using MessageObserver = std::function<void(const std::string&)>;

// The one log of the run.
[[nodiscard]] const MessageLog& messageLog();
// Empties the log and forgets the observer (tests, a new run of a tool).
void resetMessageLog();
// Called with every message as it reaches the screen, in order; an empty
// function stops the calls. For tools that record a run.
void setMessageObserver(MessageObserver observer);

// How every part of the game says something.
void postMessage(const std::string& text);
// Takes a shown message off the screen (the player acted).
void clearMessage();
// Draws the shown message from row 0; answers whether there was one.
bool drawMessage();

// Shows its text, or waits behind a SPACE prompt while another is shown.
class MessageTask : public TaskOf<MessageTask> {
public:
    explicit MessageTask(std::string text);
    void run(const KeyEvent* key) override;
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Waits for SPACE, then takes the shown message away; other keys are swallowed.
class SpacePromptTask : public TaskOf<SpacePromptTask> {
public:
    SpacePromptTask();
    void run(const KeyEvent* key) override;
};

// Before the player acts: asks for SPACE if the shown message takes more than
// one row, or always when alwaysPrompt is set (a death, the ending, an effect).
class MessageFlushTask : public TaskOf<MessageFlushTask> {
public:
    explicit MessageFlushTask(bool alwaysPrompt);
    void run(const KeyEvent* key) override;
    [[nodiscard]] bool alwaysPrompt() const { return alwaysPrompt_; }

private:
    bool alwaysPrompt_;
};
