/*
 * Tests ReplayKeys, which plays a recording's keys into the game across main-loop iterations and
 * lets the viewer steer the replay with keys. The viewer can pause, step, jump by turn or level,
 * type a turn number, change speed or end the replay. FakeReplay supplies a fixed timeline of
 * twelve keys and logs every seek, and the tests check its position and the window title. A last
 * test maps single keys to the ReplayControl they trigger.
 */
#include "platform/replay_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_script.h"
#include "platform/entry.h"
#include "support/display_fixture.h"

namespace {

// Twelve keys over three levels: the turns begun and the level after each.
constexpr long TURNS[] = {0, 0, 1, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
// Entry i gives the turn and level with i keys played, so entry 0 is the start and thirteen
// entries describe twelve keys; for example key 6 is turn 3, level 2.
constexpr int LEVELS[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};

// Stands wherever it is sent, and notes every seek.
class FakeReplay : public SeekableReplay {
public:
    void open() override {
        for (std::size_t i = 0; i < std::size(TURNS); ++i) {
            timeline_.note(TURNS[i], LEVELS[i]);
        }
        // Opening leaves the position at the end, so where a replay starts depends entirely on the
        // seeks ReplayKeys makes.
        position_ = timeline_.keyCount();
    }
    [[nodiscard]] const ReplayTimeline& timeline() const override { return timeline_; }
    [[nodiscard]] std::size_t position() const override { return position_; }
    void seek(std::size_t keys) override {
        // Clamping to keyCount makes any seek past the end land on the last frame, so 99<RET>
        // lands on key 12.
        position_ = std::min(keys, timeline_.keyCount());
        seeks.push_back(position_);
    }

    std::vector<std::size_t> seeks;

private:
    ReplayTimeline timeline_;
    std::size_t position_ = 0;
};

[[nodiscard]] std::string caption() {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    return title != nullptr ? title : "";
}

class ReplayKeysTest : public DisplayTest {
protected:
    // Iterations of the main loop as the replay sees them; press, when set,
    // is what the viewer presses before each.
    void iterate(ReplayKeys& replay, int times, void (*pressKey)() = nullptr) {
        for (int i = 0; i < times && !replay.ended(); ++i) {
            if (pressKey != nullptr) {
                pressKey();
            }
            replay.handTo(game_, key_);
            // The delay lets real time pass between iterations, and the replay's pace depends on
            // that time.
            SDL_Delay(20);
        }
    }
    // Presses the keys of script one an iteration.
    void press(ReplayKeys& replay, const std::string& script) {
        for (const KeyEvent& key : parseKeyScript(script).keys) {
            sendKeyDown(key.keyCode, static_cast<char>(key.character));
            replay.handTo(game_, key_);
        }
    }

    FakeReplay fake_;
    NoGame game_;
    KeyEvent key_;
};

TEST_F(ReplayKeysTest, AtFullSpeedEveryKeyIsPlayedInTurnAndTheLastFrameStays) {
    // Without a starting key the replay begins at key 0 and plays at 1x, as the caption shows.
    ReplayKeys replay(fake_, "Marrowdeep");
    replay.start(game_, key_);
    EXPECT_EQ(caption(), "Marrowdeep (replay 1x: key 0 of 12, turn 0, level 1)");
    // Five presses of keypad plus take the speed from 1x up to full speed.
    for (int up = 0; up < 5; ++up) {
        sendKeyDown(SDLK_KP_PLUS, '+');
        iterate(replay, 1);
    }
    EXPECT_EQ(replay.pace().speedName(), "full speed");
    // The 'a' pressed before every iteration is not a control, so it must neither reach the game
    // nor disturb the sequence of seeks.
    iterate(replay, 3000, [] { sendKeyDown(SDLK_a, 'a'); });
    ASSERT_TRUE(replay.ended());
    std::vector<std::size_t> everyKey;
    for (std::size_t key = 0; key <= 12; ++key) {
        everyKey.push_back(key);
    }
    EXPECT_EQ(fake_.seeks, everyKey) << "a key skipped, or the viewer's key played";
    EXPECT_EQ(caption(), "Marrowdeep (replay over: key 12 of 12, turn 6, level 3)");
    EXPECT_FALSE(replay.moving());
}

TEST_F(ReplayKeysTest, EachViewerKeyGoesWhereItSaysAndPauses) {
    struct Case {
        std::string keys;
        std::size_t lands;
    };
    // From key 6, the first of turn 3 and of level 2.
    const Case cases[] = {
        {"<RIGHT>", 7},      {"<LEFT>", 5},  {"<UP>", 8},          {"<DOWN>", 5},
        {"<DOWN><DOWN>", 2}, {"<PGDN>", 10}, {"<PGDN><PGDN>", 12}, {"<PGUP>", 0},
        {"<HOME>", 0},       {"<END>", 12},  {"4<RET>", 8},        {"1<ENTER>", 2},
        {"45<8><RET>", 8}, // Backspace takes the 5 back
        {"99<RET>", 12},   // past the last turn: the end
        {"<RET>", 6},      // nothing typed
    };
    for (const Case& c : cases) {
        FakeReplay fake;
        // Starting at key 6 leaves the replay paused there, as the next test's caption shows.
        ReplayKeys replay(fake, "Marrowdeep", 6);
        replay.start(game_, key_);
        ASSERT_EQ(fake.position(), 6U);
        press(replay, c.keys);
        EXPECT_EQ(fake.position(), c.lands) << c.keys;
        EXPECT_TRUE(replay.pace().paused()) << c.keys;
    }
}

TEST_F(ReplayKeysTest, TheTitleSaysWhereTheViewerStands) {
    ReplayKeys replay(fake_, "Marrowdeep", 6);
    replay.start(game_, key_);
    EXPECT_EQ(caption(), "Marrowdeep (replay paused: key 6 of 12, turn 3, level 2)");
    press(replay, "<RIGHT>");
    EXPECT_EQ(caption(), "Marrowdeep (replay paused: key 7 of 12, turn 3, level 2)");
    press(replay, "12");
    // Typed digits appear with an underscore cursor, and the position does not change until
    // Return.
    EXPECT_EQ(caption(), "Marrowdeep (replay paused: key 7 of 12, turn 3, level 2; to turn 12_)");
    press(replay, "<SPACE>");
    // Space resumes playing at 1x and drops the typed turn number.
    EXPECT_EQ(caption(), "Marrowdeep (replay 1x: key 7 of 12, turn 3, level 2)");
}

TEST_F(ReplayKeysTest, AMovePausesSpaceResumesAndEscapeStopsForGood) {
    ReplayKeys replay(fake_, "Marrowdeep");
    replay.start(game_, key_);
    // Keys advance with real time, so the loop iterates until the third key has played.
    while (fake_.position() < 3) {
        iterate(replay, 1);
    }
    press(replay, "<LEFT>");
    const std::size_t stepped = fake_.position();
    iterate(replay, 30);
    EXPECT_EQ(fake_.position(), stepped) << "a key played while paused";
    press(replay, "<SPACE>");
    while (fake_.position() == stepped) {
        iterate(replay, 1);
    }
    press(replay, "<ESC>");
    EXPECT_TRUE(replay.ended());
    const std::size_t stopped = fake_.position();
    // After Escape, the replay ignores even Space, Home and Right.
    press(replay, "<SPACE><HOME><RIGHT>");
    iterate(replay, 30);
    EXPECT_EQ(fake_.position(), stopped) << "the replay went on after Escape";
    EXPECT_EQ(caption().substr(0, 24), "Marrowdeep (replay over:");
}

TEST_F(ReplayKeysTest, SpaceOnTheLastFramePlaysAgainFromTheStart) {
    // Starting on the last frame counts as ended; Space then seeks to key 0 and moves again.
    ReplayKeys replay(fake_, "Marrowdeep", LAST_FRAME);
    replay.start(game_, key_);
    EXPECT_EQ(fake_.position(), 12U);
    EXPECT_TRUE(replay.ended());
    press(replay, "<SPACE>");
    EXPECT_EQ(fake_.position(), 0U);
    EXPECT_TRUE(replay.moving());
}

TEST(ReplayControlTest, KeysThatSteerTheReplay) {
    struct Case {
        KeyEvent key;
        ReplayControl control;
    };
    // Where the character and the key code disagree, the character decides, so '-' on the 6 key
    // slows and '7' on the a key is a digit. Keys with no character, such as the arrows, go by key
    // code.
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
        {{0, SDLK_RIGHT}, ReplayControl::StepForward},
        {{0, SDLK_LEFT}, ReplayControl::StepBack},
        {{0, SDLK_UP}, ReplayControl::NextTurn},
        {{0, SDLK_DOWN}, ReplayControl::PreviousTurn},
        {{0, SDLK_PAGEDOWN}, ReplayControl::NextLevel},
        {{0, SDLK_PAGEUP}, ReplayControl::PreviousLevel},
        {{0, SDLK_HOME}, ReplayControl::First},
        {{0, SDLK_END}, ReplayControl::Last},
        {{'7', SDLK_7}, ReplayControl::TurnDigit},
        {{'7', SDLK_KP7}, ReplayControl::TurnDigit},
        {{'7', SDLK_a}, ReplayControl::TurnDigit}, // another layout
        {{13, SDLK_RETURN}, ReplayControl::GoToTurn},
        {{13, SDLK_KP_ENTER}, ReplayControl::GoToTurn},
        {{8, SDLK_BACKSPACE}, ReplayControl::EraseDigit},
        {{'a', SDLK_a}, ReplayControl::None},
        {{0, SDLK_KP5}, ReplayControl::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replayControlFor(c.key), c.control) << keyText(c.key);
    }
}

} // namespace
