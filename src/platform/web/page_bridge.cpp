/*
 * Carries the game's side of its talk with the page. Each EM_JS function calls a function the page
 * has put on Module, and the C++ wrappers turn the game's strings and numbers into what those
 * calls take. Keys come from the page one at a time through releasePageKey, which puts each into
 * the video library's queue, where the event filter reads it as a desktop key. The page calls in
 * through the exported extern "C" functions. A seek it asks for waits in pageSeek until the next
 * frame takes it.
 */
#include "platform/web/page_bridge.h"

#include <SDL.h>
#include <emscripten.h>

#include <array>
#include <utility>

#include "core/frame_output.h"
#include "platform/event_filter.h"

namespace {

EM_JS(void, showTextInPage, (const char* text), { Module["showError"](UTF8ToString(text)); });
// seed >>> 0 makes the page read the number as unsigned, so a seed above 2147483647 does not show
// as negative.
EM_JS(void, showSeedNumber, (std::uint32_t seed), { Module["showSeed"](seed >>> 0); });

// Fills fields with the page's key code and the character typed.
EM_JS(int, takeHeldKey, (int* fields), {
    const key = Module["takeKey"]();
    if (!key) {
        // With no key held, the fields are left as they were and the caller sees 0.
        return 0;
    }
    HEAP32[fields >> 2] = key.code;
    HEAP32[(fields >> 2) + 1] = key.character;
    return 1;
});
EM_JS(int, heldKeyCount, (), { return Module["heldKeys"](); });
EM_ASYNC_JS(void, waitForPageInput, (), { await Module["nextInput"](); });

EM_JS(int, recordingSize, (), { return lengthBytesUTF8(Module["recording"] || ""); });
EM_JS(void, copyRecording, (char* out, int size),
      { stringToUTF8(Module["recording"] || "", out, size); });
EM_JS(void, tellPage, (const char* what, const char* text),
      { Module[UTF8ToString(what)](UTF8ToString(text)); });
EM_JS(void, tellPageJson, (const char* what, const char* json),
      { Module[UTF8ToString(what)](JSON.parse(UTF8ToString(json))); });
// Turns and keys cross as doubles, which the page reads as plain numbers.
EM_JS(void, tellPageOfProgress, (int level, double turns),
      { Module["gameProgress"]({level : level, turns : turns}); });
EM_JS(void, tellPageOfEnd, (int won, int level, double turns, double keys),
      { Module["gameEnds"]({won : won != 0, level : level, turns : turns, keys : keys}); });

// Asked by the page between two frames, taken by the next.
std::optional<std::size_t> pageSeek;

} // namespace

void tellPageOfReplay(const std::string& what, const std::string& json) {
    tellPageJson(what.c_str(), json.c_str());
}

std::optional<std::size_t> takePageSeek() {
    // exchange hands back the request and empties it, so each seek is acted on by one frame only.
    return std::exchange(pageSeek, std::nullopt);
}

void showErrorInPage(const std::string&, const std::string& message) {
    showTextInPage(message.c_str());
}

void showSeedInPage(std::uint32_t seed) {
    showSeedNumber(seed);
}

bool releasePageKey() {
    std::array<int, 2> fields{};
    // A zero return means the page holds no key, and nothing is pushed.
    if (takeHeldKey(fields.data()) == 0) {
        return false;
    }
    // A desktop key press with the page's numbers, which the event filter
    // turns into the desktop's.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDL_Keycode>(fields[0]);
    event.key.keysym.unicode = static_cast<Uint32>(fields[1]);
    SDL_PushEvent(&event);
    return true;
}

bool pageHoldsKey() {
    return heldKeyCount() > 0;
}

void sleepUntilPageInput() {
    waitForPageInput();
}

std::string pageRecording() {
    const int size = recordingSize();
    // stringToUTF8 writes a terminating zero within the size it is given, so one byte more than
    // the UTF-8 length is allocated and passed, and the resize then drops it: for a 10-byte
    // recording, 11 are allocated and passed and 10 are kept.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    copyRecording(text.data(), size + 1);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

void beginGameInPage(const std::string& header) {
    tellPage("gameBegins", header.c_str());
}

void saveKeyInPage(const std::string& line) {
    tellPage("gameKey", line.c_str());
}

void fileUnfinishedInPage(const std::string& why) {
    tellPage("savedGameOfOtherRules", why.c_str());
}

void notePageProgress(int level, long turns) {
    tellPageOfProgress(level, static_cast<double>(turns));
}

void setSavedGameAside(const std::string& why) {
    tellPage("savedGameRefused", why.c_str());
}

void fileGameInPage(const EndedGame& game) {
    tellPageOfEnd(game.won ? 1 : 0, game.level, static_cast<double>(game.turns),
                  static_cast<double>(game.keys));
}

void refuseReplayInPage(const std::string& why) {
    tellPage("replayRefused", why.c_str());
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* webFrameJson() {
    // The buffer is kept across calls, so the pointer given to the page stays valid until the next
    // call rewrites it.
    static std::string json;
    json = frameJson();
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE int webInputWaiting() {
    // Polling without an event only asks whether one is queued.
    return pageHoldsKey() || keyWaiting() || SDL_PollEvent(nullptr) != 0 ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void webSeekReplay(double keys) {
    // Zero or a negative count seeks to the start; a fraction is cut off, so 12.7 goes to 12.
    pageSeek = keys <= 0 ? 0 : static_cast<std::size_t>(keys);
}

EMSCRIPTEN_KEEPALIVE void webWindowResized(int width, int height) {
    // The resize goes through the same event queue as a desktop window's.
    SDL_Event event{};
    event.type = SDL_VIDEORESIZE;
    event.resize.w = width;
    event.resize.h = height;
    SDL_PushEvent(&event);
}
}
