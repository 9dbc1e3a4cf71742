/*
 * Runs `runProgram` with small fake game classes on the headless driver. Each game's construction,
 * every update with its key, its destruction and the text of any fatal error box are recorded in
 * `happenings`. The record is then compared, together with the exit code, against the expected
 * sequence. `ScratchWorkingDirectory` runs the built-in configuration from an empty or partial
 * Data folder: a missing font must fail the run, while a missing or broken icon must not. After
 * every run, `EntryTest::run` also checks that the display was shut down.
 */
#include "platform/entry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/out_of_memory.h"
#include "support/display_fixture.h"
#include "support/scratch_folder.h"

namespace {

// What the fake games saw, in order.
std::vector<std::string> happenings;

// Hands a quit event to the filter just as the video library would; the loop then sees the quit
// request at its next poll and ends.
void closeWindow() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    eventFilter(&event);
}

void note(const std::string& happening) {
    // The suffix marks anything noted after the console was freed; no expected list contains it,
    // so every game's constructor, updates and destructor must run while the display is still up.
    happenings.push_back(happening + (!consoleAllocated() ? " (display down)" : ""));
}

// `key` is read only when a key is available; a space key shows as "update" followed by two
// spaces.
std::string describe(bool keyAvailable, const KeyEvent* key) {
    return keyAvailable ? std::string("update ") + key->character : std::string("update");
}

// Presses two keys before the loop can take the first, then closes the window
// once the second has come.
class TwoKeysThenClose {
public:
    TwoKeysThenClose() { note("built"); }
    ~TwoKeysThenClose() { note("destroyed"); }
    // The first update has no key and queues both h and j before the loop can take either. The
    // expected "update h", "update j" shows that each key arrives in its own update, in order.
    void update(bool keyAvailable, const KeyEvent* key) {
        note(describe(keyAvailable, key));
        if (!keyAvailable) {
            sendKeyDown(SDLK_h, 'h');
            sendKeyDown(SDLK_j, 'j');
        } else if (key->character == 'j') {
            closeWindow();
        }
    }
};

class FailsOnFirstKey {
public:
    FailsOnFirstKey() { note("built"); }
    ~FailsOnFirstKey() { note("destroyed"); }
    // The first update queues a space; the next update receives it and throws, so the game must
    // still be destroyed and the run must fail.
    void update(bool keyAvailable, const KeyEvent* key) {
        note(describe(keyAvailable, key));
        if (keyAvailable) {
            throw std::runtime_error("the task stack is corrupt");
        }
        sendKeyDown(SDLK_SPACE, ' ');
    }
};

class RunsOutOfMemory {
public:
    // Throws from the constructor, so no "built" or "destroyed" is ever noted and only the box
    // remains.
    RunsOutOfMemory() { throw OutOfMemory(); }
    void update(bool, const KeyEvent*) {}
};

// Runs the test in a fresh working directory, empty or holding some of the
// game's Data files, as a player's copy of the game might be.
class ScratchWorkingDirectory {
public:
    // The old working directory is saved before anything changes, so the destructor can restore
    // it.
    explicit ScratchWorkingDirectory(const std::vector<std::string>& dataFiles)
        : previous_(std::filesystem::current_path()) {
        const std::filesystem::path data = folder_.path() / "Data";
        std::filesystem::create_directories(data);
        const DisplayConfig source = testDisplayConfig();
        for (const std::string& name : dataFiles) {
            // Each file is copied from the folder that holds the test configuration's font.
            std::filesystem::copy_file(
                std::filesystem::path(source.font.bitmapFile).parent_path() / name, data / name);
        }
        // The directory is changed last, so the relative Data paths of the built-in configuration
        // resolve inside the scratch folder.
        std::filesystem::current_path(folder_.path());
    }
    ~ScratchWorkingDirectory() { std::filesystem::current_path(previous_); }
    ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
    ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
    // Removed after the working directory is given back.
    ScratchFolder folder_;
};

class EntryTest : public ::testing::Test {
protected:
    // `happenings` is shared by all the tests, so it is emptied here; boxes are recorded so that
    // `shownBoxes()` returns them instead of showing them.
    void SetUp() override {
        useHeadlessVideo();
        recordFatalErrorBoxes();
        happenings.clear();
    }
    void TearDown() override { resetFatalErrorBox(); }

    // Runs the program and records the boxes' texts as happenings too.
    int run(int (*program)(const DisplayConfig&), const DisplayConfig& config) {
        // Box texts are appended after the program returns, so in every expected list they come
        // last.
        const int exitCode = program(config);
        for (const ShownBox& box : shownBoxes()) {
            happenings.push_back("box: " + box.message);
        }
        // Every run, failed or not, must leave the console freed and the source font released.
        EXPECT_FALSE(consoleAllocated()) << "the display was not shut down";
        EXPECT_EQ(theDisplay.font.sourceSurface, nullptr);
        return exitCode;
    }
};

TEST_F(EntryTest, EveryKeyOfAnIterationReachesTheGameInOrderAndClosingEndsTheRun) {
    EXPECT_EQ(run(runProgram<TwoKeysThenClose>, testDisplayConfig()), EXIT_CLOSED);
    EXPECT_EQ(happenings,
              (std::vector<std::string>{"built", "update", "update h", "update j", "destroyed"}));
}

TEST_F(EntryTest, AFailureInsideTheGameDestroysItThenShowsTheBox) {
    EXPECT_EQ(run(runProgram<FailsOnFirstKey>, testDisplayConfig()), EXIT_FAILED);
    EXPECT_EQ(happenings,
              (std::vector<std::string>{"built", "update", "update  ", "destroyed",
                                        "box: An error has occurred:\nthe task stack is corrupt\n\n"
                                        "'Marrowdeep' is shutting down."}));
}

// The game started where its Data folder is missing: the player must learn
// which file and why, and the run must not count as a success.
TEST_F(EntryTest, AMissingFontEndsTheRunBeforeTheGameIsBuiltAndFails) {
    // The folder is empty, so the built-in font path under Data is not found. The box must name
    // the file and the loader's reason, and the game must never be built.
    const ScratchWorkingDirectory noData({});
    EXPECT_EQ(run(runProgram<TwoKeysThenClose>, builtInDisplayConfig()), EXIT_FAILED);
    EXPECT_EQ(happenings, (std::vector<std::string>{
                              "box: An error has occurred:\n"
                              "Couldn't load bitmap 'Data/tiles_ascii.bmp' (1) [Couldn't open "
                              "Data/tiles_ascii.bmp]\n\n"
                              "'Marrowdeep' is shutting down."}));
}

TEST_F(EntryTest, AMissingIconIsNoError) {
    const ScratchWorkingDirectory fontOnly({"tiles_ascii.bmp"});
    EXPECT_EQ(run(runProgram<TwoKeysThenClose>, builtInDisplayConfig()), EXIT_CLOSED);
    EXPECT_EQ(happenings,
              (std::vector<std::string>{"built", "update", "update h", "update j", "destroyed"}));
}

TEST_F(EntryTest, ABrokenIconIsNoError) {
    const std::string icon = fileText(testDisplayConfig().iconFile);
    std::string sevenBitIcon = icon;
    sevenBitIcon[28] = 7; // bits per pixel
    struct Case {
        const char* name;
        std::string contents; // empty with folder set: a folder in its place
        bool folder = false;
    };
    // Each case puts something that is not a usable icon where the icon file belongs.
    const Case cases[] = {
        {"empty", ""},
        {"not a bitmap", "this is not a picture"},
        {"cut short", icon.substr(0, 100)},
        {"of 7 bits per pixel", sevenBitIcon},
        {"a folder", "", true},
    };
    // Every case gets a fresh folder, and the recorded happenings and boxes are reset by hand,
    // because `SetUp` ran only once for all the cases.
    for (const Case& c : cases) {
        const ScratchWorkingDirectory fontOnly({"tiles_ascii.bmp"});
        if (c.folder) {
            // A directory in the icon's place fails to open as a file.
            std::filesystem::create_directory("Data/icon32.bmp");
        } else {
            std::ofstream("Data/icon32.bmp", std::ios::binary) << c.contents;
        }
        happenings.clear();
        recordFatalErrorBoxes();
        EXPECT_EQ(run(runProgram<TwoKeysThenClose>, builtInDisplayConfig()), EXIT_CLOSED) << c.name;
        EXPECT_EQ(happenings, (std::vector<std::string>{"built", "update", "update h", "update j",
                                                        "destroyed"}))
            << c.name;
    }
}

TEST_F(EntryTest, RunningOutOfMemoryIsReportedAsBadAllocation) {
    // The `OutOfMemory` thrown while building the game must end the run as a failure and show the
    // standard `bad_alloc` text.
    EXPECT_EQ(run(runProgram<RunsOutOfMemory>, testDisplayConfig()), EXIT_FAILED);
    EXPECT_EQ(happenings,
              (std::vector<std::string>{"box: An error has occurred:\nbad allocation\n\n"
                                        "'Marrowdeep' is shutting down."}));
}

} // namespace
