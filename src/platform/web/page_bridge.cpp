#include "platform/web/page_bridge.h"

#include <SDL.h>
#include <emscripten.h>

#include "core/frame_output.h"
#include "platform/event_filter.h"

namespace {

EM_JS(void, showTextInPage, (const char* text), { Module["showError"](UTF8ToString(text)); });
EM_JS(void, showSeedNumber, (std::uint32_t seed), { Module["showSeed"](seed >>> 0); });

} // namespace

void showErrorInPage(const std::string&, const std::string& message) {
    showTextInPage(message.c_str());
}

void showSeedInPage(std::uint32_t seed) {
    showSeedNumber(seed);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* webFrameJson() {
    static std::string json;
    json = frameJson();
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE int webInputWaiting() {
    // Polling without an event only asks whether one is queued.
    return keyWaiting() || SDL_PollEvent(nullptr) != 0 ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void webWindowResized(int width, int height) {
    SDL_Event event{};
    event.type = SDL_VIDEORESIZE;
    event.resize.w = width;
    event.resize.h = height;
    SDL_PushEvent(&event);
}
}
