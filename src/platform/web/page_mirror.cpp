/*
 * Sends the page text copies of what the canvas shows: messages through an observer set on the
 * message log, and the console's bottom row whenever it changes. It also builds the command table
 * as JSON once, on the first call. A listener the page has not set is skipped.
 */
#include "platform/web/page_mirror.h"

#include <emscripten.h>

#include <string>
#include <string_view>

#include "core/catching_up.h"
#include "core/commands.h"
#include "core/console.h"
#include "core/message_log.h"
#include "platform/browser_keys.h"

namespace {

EM_JS(void, tellPageMirror, (const char* what, const char* text), {
    const listener = Module[UTF8ToString(what)];
    if (listener) {
        // A page without a listener for this kind gets nothing.
        listener(UTF8ToString(text));
    }
});

// Help texts are printable ASCII.
std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        // Only quote and backslash are escaped, which is enough for printable ASCII.
        if (character == '"' || character == '\\') {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + "\"";
}

// "rest for a turn" of " 5 / .      - rest for a turn".
std::string_view commandName(std::string_view helpText) {
    const std::size_t dash = helpText.find("- ");
    // Without a dash, the whole help text is the name.
    return dash == std::string_view::npos ? helpText : helpText.substr(dash + 2);
}

std::string commandsJson() {
    std::string json = "[";
    for (const CommandRow& row : COMMANDS) {
        // While json is just "[", no comma is added; each later row is preceded by one.
        json += json.size() > 1 ? "," : "";
        json += "{\"name\":" + jsonString(commandName(row.helpText)) + ",\"keys\":[";
        bool first = true;
        for (const CommandKey& key : row.usedKeys()) {
            json += first ? "" : ",";
            first = false;
            json += "{\"code\":" + std::to_string(pageKeyFor(key.typed.keyCode)) +
                    ",\"character\":" +
                    std::to_string(static_cast<unsigned char>(key.typed.character)) + "}";
        }
        json += "]}";
    }
    return json + "]";
}

} // namespace

void mirrorMessagesInPage() {
    setMessageObserver([](const std::string& text) {
        // Frames of a catching up are not shown, so their messages stay out of the page too.
        if (!framesSkipped()) {
            tellPageMirror("gameSays", text.c_str());
        }
    });
}

void mirrorStatusInPage() {
    static std::string shown;
    if (!consoleAllocated()) {
        return;
    }
    std::string status = consoleRowText(consoleRows() - 1);
    // Trailing spaces are cut so that padding alone is not a new status; for an all-space row,
    // find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an empty string.
    status.erase(status.find_last_not_of(' ') + 1);
    if (status != shown) {
        shown = status;
        tellPageMirror("gameStatus", status.c_str());
    }
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* webCommandsJson() {
    // Built on the first call and kept for the run.
    static const std::string json = commandsJson();
    return json.c_str();
}
}
