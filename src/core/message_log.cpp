/*
 * Keeps the run's message log and observer inside runRecord() and shows messages through tasks.
 * postMessage pushes a MessageTask, which either shows its text, logs it and tells the observer,
 * or, when a message is already shown, pushes itself back under a SpacePromptTask that clears the
 * screen on SPACE. MessageFlushTask adds the same prompt before the player acts.
 */
#include "core/message_log.h"

#include <utility>

#include "core/run_record.h"

namespace {

MessageLog& theLog() {
    return runRecord().messages;
}

MessageObserver& theObserver() {
    return runRecord().messageObserver;
}

} // namespace

const MessageLog& messageLog() {
    return theLog();
}

void resetMessageLog() {
    theLog() = MessageLog{};
    theObserver() = nullptr;
}

void setMessageObserver(MessageObserver observer) {
    theObserver() = std::move(observer);
}

void postMessage(const std::string& text) {
    pushTask(MessageTask(text));
}

void clearMessage() {
    theLog().shown = false;
}

bool drawMessage() {
    const MessageLog& log = theLog();
    if (!log.shown) {
        return false;
    }
    wrapText(log.current, MESSAGE_COLOURS, CONSOLE_COLUMNS, log.more, 0, true);
    return true;
}

MessageTask::MessageTask(std::string text) : text_(std::move(text)) {}

void MessageTask::run(const KeyEvent* /*key*/) {
    MessageLog& log = theLog();
    if (log.shown) {
        // Come back once the player has read the message on screen.
        log.more = true;
        // Order matters: the prompt is pushed last so it runs first, and this message retries once
        // SPACE has cleared the old one.
        pushTask(*this);
        pushTask(SpacePromptTask());
        return;
    }
    log.shown = true;
    log.current = text_;
    log.more = false;
    log.history.push_back(text_);
    // The history is trimmed after each push, one entry at a time, since only one entry is ever
    // added.
    if (static_cast<int>(log.history.size()) > HISTORY_LIMIT) {
        log.history.pop_front();
    }
    if (theObserver()) {
        theObserver()(text_);
    }
}

SpacePromptTask::SpacePromptTask() {
    waitsForInput = true;
}

void SpacePromptTask::run(const KeyEvent* key) {
    if (key != nullptr && key->character == ' ') {
        theLog().shown = false;
        return;
    }
    // A call with no key also leaves the prompt waiting.
    pushTask(*this);
}

MessageFlushTask::MessageFlushTask(bool alwaysPrompt) : alwaysPrompt_(alwaysPrompt) {}

void MessageFlushTask::run(const KeyEvent* /*key*/) {
    MessageLog& log = theLog();
    if (!log.shown) {
        return;
    }
    if (!alwaysPrompt_ && rowsOf(log.current) <= 1) {
        return;
    }
    log.more = true;
    pushTask(SpacePromptTask());
}
