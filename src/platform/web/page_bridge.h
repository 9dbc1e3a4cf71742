#pragma once
// What the browser build and its page say to each other besides the video
// library: the fatal error text, and the calls the page and its test make.

#include <cstdint>
#include <string>

// Shows message in the page instead of the canvas; the caption is the page's
// title already.
void showErrorInPage(const std::string& caption, const std::string& message);

// Names the game's seed in the page's title, where a player finds it to play
// the same dungeon again with ?seed=N.
void showSeedInPage(std::uint32_t seed);

extern "C" {
// The console as the headless runner's --format json prints it. The text
// lives until the next call.
const char* webFrameJson();
// Nonzero while a key or window event waits for the game; once it is zero,
// every key pressed so far has been played and drawn.
int webInputWaiting();
// The page's window is now width x height pixels: the event a desktop window
// sends when it is resized.
void webWindowResized(int width, int height);
}
