#include "platform/replay_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/key_script.h"
#include "core/recording.h"
#include "support/display_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Takes what it is handed and nothing else.
struct KeyCollector {
    std::vector<KeyEvent> keys;
    void update(bool keyAvailable, const KeyEvent* key) {
        ASSERT_TRUE(keyAvailable);
        keys.push_back(*key);
    }
};

[[nodiscard]] std::string caption() {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    return title != nullptr ? title : "";
}

// A recording of 120 keys of every kind, with the key language's text of them.
class ReplayKeysTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        path_ = scratch_.path() / "replay.rec";
        const std::vector<KeyEvent> some = {{' ', 32}, {'6', 54}, {0, 276},  {-31, 97},
                                            {27, 27},  {'+', 61}, {'-', 45}, {'i', 105}};
        for (int i = 0; i < 120; ++i) {
            recorded_.push_back(some[i % some.size()]);
        }
        RecordingWriter writer(path_.string(), RecordingStart{77, 0});
        for (const KeyEvent& key : recorded_) {
            writer.write(key);
        }
    }
    // Iterations of the main loop as the replay sees them; press, when set,
    // is what the viewer presses before each.
    void iterate(ReplayKeys& replay, int times, void (*pressKey)() = nullptr) {
        for (int i = 0; i < times && !replay.ended(); ++i) {
            if (pressKey != nullptr) {
                pressKey();
            }
            replay.handTo(game_, key_);
            SDL_Delay(20);
        }
    }

    const ScratchFolder scratch_;
    std::filesystem::path path_;
    std::vector<KeyEvent> recorded_;
    KeyCollector game_;
    KeyEvent key_;
};

TEST_F(ReplayKeysTest, AtFullSpeedTheGameGetsEveryRecordedKeyAndNoneOfTheViewers) {
    ReplayKeys replay(readRecordingFile(path_.string()).keys, "Marrowdeep");
    for (int up = 0; up < 4; ++up) {
        sendKeyDown(SDLK_KP_PLUS, '+');
        iterate(replay, 1);
    }
    EXPECT_EQ(caption(), "Marrowdeep (replay 16x)");
    sendKeyDown(SDLK_EQUALS, '+');
    iterate(replay, 1);
    EXPECT_EQ(replay.pace().speedName(), "full speed");
    iterate(replay, 3000, [] { sendKeyDown(SDLK_a, 'a'); });
    ASSERT_TRUE(replay.ended());
    EXPECT_EQ(keyScriptText(game_.keys), keyScriptText(recorded_));
    EXPECT_EQ(caption(), "Marrowdeep (replay over)");
}

TEST_F(ReplayKeysTest, SpacePausesAndResumesAndEscapeEndsTheReplay) {
    ReplayKeys replay(readRecordingFile(path_.string()).keys, "Marrowdeep");
    sendKeyDown(SDLK_SPACE, ' ');
    iterate(replay, 30);
    EXPECT_EQ(caption(), "Marrowdeep (replay paused)");
    EXPECT_TRUE(game_.keys.empty()) << "a key arrived while the replay was paused";
    sendKeyDown(SDLK_SPACE, ' ');
    iterate(replay, 1);
    EXPECT_EQ(caption(), "Marrowdeep (replay 1x)");
    while (game_.keys.size() < 2) {
        iterate(replay, 1);
    }
    sendKeyDown(SDLK_ESCAPE, 27);
    iterate(replay, 1);
    EXPECT_TRUE(replay.ended());
    EXPECT_EQ(caption(), "Marrowdeep (replay over)");
    const size_t handed = game_.keys.size();
    for (int i = 0; i < 30; ++i) {
        replay.handTo(game_, key_);
        SDL_Delay(20);
    }
    EXPECT_EQ(game_.keys.size(), handed) << "keys after the end";
}

TEST(ReplayControlTest, KeysThatSteerTheReplay) {
    struct Case {
        KeyEvent key;
        ReplayControl control;
    };
    const Case cases[] = {
        {{' ', SDLK_SPACE}, ReplayControl::PauseOrResume},
        {{27, SDLK_ESCAPE}, ReplayControl::End},
        {{'+', SDLK_KP_PLUS}, ReplayControl::Faster},
        {{'=', SDLK_EQUALS}, ReplayControl::Faster},
        {{'+', SDLK_EQUALS}, ReplayControl::Faster},
        {{'+', SDLK_PLUS}, ReplayControl::Faster},
        {{'-', SDLK_KP_MINUS}, ReplayControl::Slower},
        {{'-', SDLK_MINUS}, ReplayControl::Slower},
        {{'-', SDLK_6}, ReplayControl::Slower}, // another layout
        {{'a', SDLK_a}, ReplayControl::None},
        {{0, SDLK_RETURN}, ReplayControl::None},
        {{0, SDLK_KP5}, ReplayControl::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replayControlFor(c.key), c.control) << keyText(c.key);
    }
}

} // namespace
