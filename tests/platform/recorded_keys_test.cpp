/*
 * Tests RecordedKeys, which hands pressed keys to the game while saving and recording them. Files
 * that cannot be written never hold the game back: every key still reaches the game, a message on
 * the error stream says what failed, and the window title says the game is not saved or not
 * recorded. KeyCollector stands in for the game. The press helper mirrors the main loop, sending a
 * key-down and then calling handTo, after start has run.
 */
#include "platform/recorded_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/key_script.h"
#include "support/display_fixture.h"

namespace {

namespace fs = std::filesystem;

struct KeyCollector {
    std::vector<KeyEvent> keys;
    void update(bool keyAvailable, const KeyEvent* key) {
        if (keyAvailable) {
            keys.push_back(*key);
        }
    }
};

// Returns the window title, or an empty string when no title is set.
[[nodiscard]] std::string caption() {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    return title != nullptr ? title : "";
}

class RecordedKeysTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        folder_ = fs::temp_directory_path() /
                  ("marrowdeep_keys_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing first removes leftovers from an earlier run that ended without its TearDown.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        DisplayTest::TearDown();
    }

    // Presses each key and hands it on, as the main loop does.
    void press(RecordedKeys& keys, const std::string& script) {
        for (const KeyEvent& key : parseKeyScript(script).keys) {
            sendKeyDown(key.keyCode, key.character);
            keys.handTo(game_, key_);
        }
    }

    fs::path folder_;
    KeyCollector game_;
    KeyEvent key_;
    std::ostringstream err_;
};

TEST_F(RecordedKeysTest, FilesThatCannotBeWrittenStopNothingAndTheTitleSaysSo) {
    // Opening /dev/full succeeds but every write fails with "No space left on device", which lets
    // a failing write be tested without filling a disk.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    KeysPlan plan;
    plan.start = {21, 0};
    plan.save = "/dev/full";
    plan.recordFile = "/dev/full";
    RecordedKeys keys(plan, "Marrowdeep", err_);
    keys.start(game_, key_);
    EXPECT_EQ(caption(), "Marrowdeep, seed 21 (not saved, not recorded)");
    press(keys, "6a<KP5>");
    EXPECT_EQ(keyScriptText(game_.keys), "6a<KP5>");
    // The two targets fail differently: the save is refused at the start because the path is a
    // device, while the recording fails only at its first write.
    EXPECT_EQ(err_.str(),
              "marrowdeep: the game is not being saved: /dev/full is a device\n"
              "marrowdeep: cannot write /dev/full: No space left on device; the game goes on "
              "unrecorded\n");
}

// A disk that fills during the game: the save keeps every whole key before,
// the game goes on, and the title says from then on that it is not saved.
TEST_F(RecordedKeysTest, ADiskThatFillsMidGameIsSaidOnceAndTheGameGoesOn) {
    KeysPlan plan;
    plan.start = {21, 0};
    plan.save = folder_ / "game.rec";
    RecordedKeys keys(plan, "Marrowdeep", err_);
    keys.start(game_, key_);
    EXPECT_EQ(caption(), "Marrowdeep, seed 21");
    press(keys, "12");
    // With the size limit at this size plus one, no further key line fits whole, so the save must
    // keep exactly the two keys written so far.
    const std::uintmax_t saved = fs::file_size(plan.save);

    // Files may grow no further: a full disk as the game sees it.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with "File too large" instead of ending
    // the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = saved + 1;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    press(keys, "<KP5>34");
    // The old limit and handler are restored before the checks, so reading the file and TearDown
    // run without the limit.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(keyScriptText(game_.keys), "12<KP5>34");
    EXPECT_EQ(caption(), "Marrowdeep, seed 21 (not saved)");
    // Three keys fail to save, yet the message appears only once.
    EXPECT_EQ(err_.str(), "marrowdeep: the game is no longer being saved: cannot write " +
                              plan.save.string() + ": File too large\n");
    // The truncated save must still parse as a recording, not merely hold bytes.
    const RecordingFile file = readRecordingFile(plan.save.string());
    EXPECT_TRUE(file.ok()) << file.error;
    EXPECT_EQ(keyScriptText(file.keys), "12");
}

} // namespace
