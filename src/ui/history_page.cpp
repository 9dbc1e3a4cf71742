/*
 * Shows the message history as a task that pushes itself again on every key except the two that
 * leave. draw counts each message's wrapped rows to fit as many of the newest messages as the
 * console holds below the header. It then writes them oldest first, alternating the two colour
 * pairs.
 */
#include "ui/history_page.h"

#include "core/key_codes.h"
#include "core/message_log.h"
#include "ui/text_pages.h"

namespace {

constexpr int FIRST_ROW = 2;

} // namespace

HistoryTask::HistoryTask() {
    waitsForInput = true;
}

// With no key or any other key, the task is pushed again; SPACE or Escape returns without pushing.
void HistoryTask::run(const KeyEvent* key) {
    if (key != nullptr && (key->character == ' ' || key->keyCode == KEY_ESCAPE)) {
        return;
    }
    pushTask(*this);
}

void HistoryTask::draw() const {
    clearConsole();
    drawHeader("Message History", "SPACE");
    const auto& history = messageLog().history;
    const int count = static_cast<int>(history.size());

    // Walk back from the newest until the screen is full; the message that
    // overflows it is left out.
    int first = count;
    int total = FIRST_ROW;
    while (first > 0) {
        total += rowsOf(history[first - 1]);
        // If CONSOLE_ROWS were 10 and each message took 3 rows, totals 5 and 8 fit but 11 does
        // not, so two messages are shown.
        if (total >= CONSOLE_ROWS) {
            break;
        }
        --first;
    }

    int row = FIRST_ROW;
    for (int i = first; i < count; ++i) {
        const ColourPair& colours = (i - first) % 2 == 0 ? DEFAULT_COLOURS : PAGE_BLUE_COLOURS;
        row += wrapText(history[i], colours, CONSOLE_COLUMNS, false, row, true);
    }
}
