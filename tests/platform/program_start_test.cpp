/*
 * Runs runCommandLine with a fake game type to check what a start does for each set of arguments.
 * Refused arguments end with 2 and print a reason, plus usage unless the arguments themselves
 * parsed, all before the game is built. Help and version answer on standard output. Every start
 * prints its seed, recordings hold that seed and each key, and replays hand the recorded keys
 * back. FakeGame talks to the tests only through the globals seen, toPress and closeAfter, which
 * SetUp resets before each run.
 */
#include "platform/program_start.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/key_script.h"
#include "platform/program_options.h"
#include "support/display_fixture.h"

namespace {

// What the fake game saw.
struct Seen {
    bool built = false;
    int firstDraw = -1;
    std::vector<KeyEvent> keys;
};
// Global because runCommandLine builds the FakeGame itself, so the test can observe it only
// through shared state.
Seen seen;
// The keys the fake player presses, one after each update; then, or once
// closeAfter keys have arrived, the window is closed.
std::vector<KeyEvent> toPress;
// With toPress empty and closeAfter 0, the first update already closes the window, so a plain
// start ends after one update.
size_t closeAfter = 0;

void press(const KeyEvent& key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = static_cast<SDLKey>(key.keyCode);
    // Going through unsigned char keeps a character above 127 from sign-extending: char 200 stays
    // 200 rather than becoming 65480.
    event.key.keysym.unicode = static_cast<Uint16>(static_cast<unsigned char>(key.character));
    eventFilter(&event);
}

void closeWindow() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    eventFilter(&event);
}

// Draws one number when built, so a test can tell how the generator was seeded.
class FakeGame {
public:
    FakeGame() {
        seen.built = true;
        // Drawn at construction, this is the first number after the program seeded the generator,
        // so it can be compared with drawAfterSeeding.
        seen.firstDraw = randomBelow(1000000);
    }
    void update(bool keyAvailable, const KeyEvent* key) {
        if (keyAvailable) {
            seen.keys.push_back(*key);
        }
        // The count of keys received is the index of the next key to press, so each key is pressed
        // only after the previous one has come back through update.
        if (seen.keys.size() < toPress.size()) {
            press(toPress[seen.keys.size()]);
        } else if (seen.keys.size() >= closeAfter) {
            closeWindow();
        }
    }
};

// This reseeds the shared generator, so it is called only after run has finished with it.
[[nodiscard]] int drawAfterSeeding(std::uint32_t seed) {
    seedRandom(seed);
    return randomBelow(1000000);
}

[[nodiscard]] std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadlessVideo();
        recordFatalErrorBoxes();
        seen = Seen{};
        toPress.clear();
        closeAfter = 0;
        // A folder per test name keeps the files of different tests apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("marrowdeep_start_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        resetFatalErrorBox();
        std::filesystem::remove_all(folder_);
    }

    int run(const std::vector<std::string>& arguments) {
        // The "1.2.3" given here is the version that --version is expected to print.
        return runCommandLine<FakeGame>(arguments, testDisplayConfig(), "1.2.3", out_, err_);
    }
    [[nodiscard]] std::string file(const std::string& name) const {
        return (folder_ / name).string();
    }

    std::filesystem::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(ProgramStartTest, ARefusedStartEndsWithTwoAndSaysWhyBeforeAnyWindow) {
    std::ofstream(file("bad.rec"), std::ios::binary)
        << "marrowdeep recording 1\nseed 3\na\n<SPCE>\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
        bool usage;
    };
    const Case cases[] = {
        {{"--colour"}, "marrowdeep: unknown argument '--colour'", true},
        {{"--seed", "x"}, "marrowdeep: --seed needs a number from 0 to 4294967295, not 'x'", true},
        {{"--record", file("no/such/r.rec")},
         "marrowdeep: cannot create " + file("no/such/r.rec") + ": No such file or directory",
         true},
        {{"--replay", file("missing.rec")},
         "marrowdeep: cannot open " + file("missing.rec") + ": No such file or directory",
         true},
        {{"--replay", file("bad.rec")},
         "marrowdeep: " + file("bad.rec") + ": line 4: '<SPCE>' is not a key",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Only err_ is cleared between cases; out_ collects all cases and must still be empty at
        // the end.
        err_.str("");
        EXPECT_EQ(run(c.arguments), 2);
        const std::string expected =
            c.reason + "\n" + (c.usage ? PROGRAM_USAGE + std::string("\n") : "");
        EXPECT_EQ(err_.str(), expected);
        EXPECT_FALSE(seen.built);
        // A refusal is reported on standard error alone, never in a fatal error box.
        EXPECT_TRUE(shownBoxes().empty());
    }
    EXPECT_EQ(out_.str(), "");
}

TEST_F(ProgramStartTest, HelpAndVersionAnswerOnStandardOutput) {
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out_.str(),
              "marrowdeep 1.2.3\n"
              "Copyright (C) 2026 The Marrowdeep developers\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
    out_.str("");
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(out_.str(), std::string(PROGRAM_USAGE) + "\n" + PROGRAM_HELP + "\n");
    EXPECT_FALSE(seen.built);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ProgramStartTest, EveryStartPrintsTheSeedThatTheGameIsPlayedWith) {
    EXPECT_EQ(run({"--seed", "4242"}), 0);
    EXPECT_EQ(out_.str(), "marrowdeep: seed 4242\n");
    EXPECT_EQ(seen.firstDraw, drawAfterSeeding(4242));

    out_.str("");
    // A start without --seed takes its seed from the clock, so the printed seed must lie between
    // clockSeed readings taken just before and just after the run.
    const std::uint32_t before = clockSeed();
    EXPECT_EQ(run({}), 0);
    const std::uint32_t after = clockSeed();
    std::smatch match;
    const std::string printed = out_.str();
    ASSERT_TRUE(std::regex_match(printed, match, std::regex("marrowdeep: seed (\\d+)\n")))
        << printed;
    const std::uint32_t seed = static_cast<std::uint32_t>(std::stoul(match[1]));
    EXPECT_TRUE(seed >= before && seed <= after) << seed;
    EXPECT_EQ(seen.firstDraw, drawAfterSeeding(seed));
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ProgramStartTest, ARecordingHoldsTheSeedAndEveryKeyHandedToTheGame) {
    // Keys without a printable character, such as keypad 5 (character 0) and Escape (27), appear
    // in the recording as bracketed names.
    toPress = {
        {'h', SDLK_h}, {0, SDLK_KP5}, {27, SDLK_ESCAPE}, {' ', SDLK_SPACE}, {'?', SDLK_SLASH}};
    EXPECT_EQ(run({"--seed", "9", "--record", file("r.rec")}), 0);
    EXPECT_EQ(keyScriptText(seen.keys), keyScriptText(toPress));
    // The file holds a header line, a seed line, then one line per key in the order the game
    // received them.
    EXPECT_EQ(readFile(file("r.rec")),
              "marrowdeep recording 1\nseed 9\nh\n<KP5>\n<ESC>\n<SPACE>\n?\n");
}

TEST_F(ProgramStartTest, AReplayPlaysTheRecordingsSeedAndKeys) {
    const std::vector<KeyEvent> recorded = {{' ', SDLK_SPACE}, {'6', SDLK_6}, {0, SDLK_LEFT}};
    {
        // Closing the block ends the writer's lifetime before the replay opens the same file.
        RecordingWriter writer(file("r.rec"), 31);
        for (const KeyEvent& key : recorded) {
            writer.write(key);
        }
    }
    // toPress stays empty, so every key comes from the replay, and the fake closes the window once
    // all three have arrived.
    closeAfter = recorded.size();
    EXPECT_EQ(run({"--replay", file("r.rec")}), 0);
    EXPECT_EQ(out_.str(), "marrowdeep: seed 31\n");
    EXPECT_EQ(seen.firstDraw, drawAfterSeeding(31));
    EXPECT_EQ(keyScriptText(seen.keys), keyScriptText(recorded));
    EXPECT_EQ(err_.str(), "");
}

} // namespace
