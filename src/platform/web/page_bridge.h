#pragma once
// What the browser build and its page say to each other besides the video
// library: the fatal error text, the player's keys, the game kept in the
// page's storage, and the calls the page and its test make.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Shows message in the page instead of the canvas; the caption is the page's
// title already.
void showErrorInPage(const std::string& caption, const std::string& message);

// Names the game's seed in the page's title, where a player finds it to play
// the same dungeon again with ?seed=N.
void showSeedInPage(std::uint32_t seed);

// The page holds the player's key presses, in order, away from the video
// library. This puts the oldest in the video library's queue as the event
// the desktop's would be (browser_keys) and returns true; false when the
// page holds none.
bool releasePageKey();
// True while the page holds a key not yet released.
[[nodiscard]] bool pageHoldsKey();
// Pauses the game until the page has something for it: a key, a new window
// size. Nothing runs in the meantime.
void sleepUntilPageInput();

// The recording the page passed for this run: a saved game to resume or a
// game to replay; empty when there is none.
[[nodiscard]] std::string pageRecording();
// The page keeps the game being played: a new one begins with header, and
// each key's line is added before the game is handed the key.
void beginGameInPage(const std::string& header);
void saveKeyInPage(const std::string& line);
// Where the game stands after a key: the level reached and the turns begun,
// which the page files with a game abandoned unfinished.
void notePageProgress(int level, long turns);
// The saved game could not be played again (why); the page keeps it aside
// and a new game begins.
void setSavedGameAside(const std::string& why);
// The saved game was played under other rules (why); the page files it as
// unfinished and a new game begins.
void fileUnfinishedInPage(const std::string& why);
// The game just ended; the page files it with the list of past games.
struct EndedGame {
    bool won = false;
    int level = 0;
    long turns = 0;
    long keys = 0;
};
void fileGameInPage(const EndedGame& game);
// The game to replay cannot be played here: why, a sentence's end ("the
// game in it is damaged (line 3: ...)").
void refuseReplayInPage(const std::string& why);

// Where the replay stands, for the page's controls: what (replayTimeline,
// replayState) and its JSON.
void tellPageOfReplay(const std::string& what, const std::string& json);
// The key the page's timeline asked the replay to go to since the last
// call, if any.
[[nodiscard]] std::optional<std::size_t> takePageSeek();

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
// The page's timeline asks the replay to go to the frame after keys keys.
void webSeekReplay(double keys);
}
