#include "app/program_start.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/program_options.h"
#include "core/catching_up.h"
#include "core/daily_seed.h"
#include "core/key_script.h"
#include "support/display_fixture.h"
#include "support/scratch_folder.h"

namespace {

// What the fake game saw.
struct Seen {
    bool built = false;
    bool destroyed = false;
    int firstDraw = -1;
    std::vector<KeyEvent> keys;
    // Per update: whether its frame was composed, the window's title,
    // whether the window was up, and the corner of the console as the window
    // shows it (0 when not on screen).
    std::vector<bool> composed;
    std::vector<std::string> captions;
    std::vector<bool> windowUp;
    std::vector<char> corners;
};
Seen seen;
// The thread the window opens on.
const std::thread::id testThread = std::this_thread::get_id();
// The keys the fake player presses, one after each update; then, or once
// closeAfter keys have arrived, the window is closed.
std::vector<KeyEvent> toPress;
size_t closeAfter = 0;
// Keys the game had before the player pressed any (a saved game's).
size_t resumedKeys = 0;

void press(const KeyEvent& key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = static_cast<SDLKey>(key.keyCode);
    event.key.keysym.unicode = static_cast<Uint16>(static_cast<unsigned char>(key.character));
    eventFilter(&event);
}

void closeWindow() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    eventFilter(&event);
}

// Draws one number when built, so a test can tell how the generator was
// seeded; its frame is the number of keys it has had, in the console's corner.
class FakeGame {
public:
    FakeGame() {
        seen.built = true;
        seen.firstDraw = randomBelow(1000000);
    }
    ~FakeGame() { seen.destroyed = true; }
    FakeGame(const FakeGame&) = delete;
    FakeGame& operator=(const FakeGame&) = delete;
    // As the fake archive tells it: the last key was '!'. A game over presses
    // no key.
    [[nodiscard]] bool over() const { return last_ == '!'; }
    void update(bool keyAvailable, const KeyEvent* key) {
        if (keyAvailable) {
            seen.keys.push_back(*key);
            ++keys_;
            last_ = key->character;
        }
        seen.composed.push_back(!framesSkipped());
        // A save is caught up on a thread of its own while the window opens
        // on this one: only this one may ask the video library.
        const bool windowThread = std::this_thread::get_id() == testThread;
        char* title = nullptr;
        if (windowThread) {
            SDL_WM_GetCaption(&title, nullptr);
        }
        seen.captions.emplace_back(title != nullptr ? title : "");
        seen.windowUp.push_back(windowThread && SDL_WasInit(SDL_INIT_VIDEO) != 0);
        seen.corners.push_back(
            consoleAllocated() && !consoleCell(0, 0).dirty ? consoleCell(0, 0).glyph : '\0');
        if (framesSkipped()) {
            return;
        }
        putGlyph(0, 0, static_cast<char>('0' + keys_ % 10), DEFAULT_COLOURS);
        const size_t pressed = seen.keys.size() - std::min(seen.keys.size(), resumedKeys);
        if (pressed < toPress.size()) {
            if (!over()) {
                press(toPress[pressed]);
            }
        } else if (pressed >= closeAfter) {
            closeWindow();
        }
    }

private:
    int keys_ = 0;
    char last_ = 0;
};

// A replay of the fake game: built on the recording's seed, handed the keys
// one by one as the viewer goes forwards.
class FakeSeeker : public SeekableReplay {
public:
    FakeSeeker(std::uint32_t seed, std::vector<KeyEvent> keys)
        : seed_(seed), keys_(std::move(keys)) {}
    void open() override {
        seedRandom(seed_);
        game_ = std::make_unique<FakeGame>();
        for (std::size_t i = 0; i <= keys_.size(); ++i) {
            timeline_.note(static_cast<long>(i), 1);
        }
    }
    [[nodiscard]] const ReplayTimeline& timeline() const override { return timeline_; }
    [[nodiscard]] std::size_t position() const override { return position_; }
    void seek(std::size_t keys) override {
        if (keys == 0) {
            game_->update(false, &key_);
        }
        for (; position_ < std::min(keys, keys_.size()); ++position_) {
            key_ = keys_[position_];
            game_->update(true, &key_);
        }
    }

private:
    std::uint32_t seed_;
    std::vector<KeyEvent> keys_;
    ReplayTimeline timeline_;
    std::unique_ptr<FakeGame> game_;
    KeyEvent key_{};
    std::size_t position_ = 0;
};

[[nodiscard]] int drawAfterSeeding(std::uint32_t seed) {
    seedRandom(seed);
    return randomBelow(1000000);
}

// A recording's text with its start time blanked, which the clock decides.
[[nodiscard]] std::string withoutStart(const std::string& text) {
    return std::regex_replace(text, std::regex("\nstarted [0-9TZ:-]+\n"), "\nstarted -\n");
}

// The archive as the program sees it: every filing is noted (and whether the
// game was gone by then), and the save moves into games/. A game counts as
// over when its last key is '!'; asking it replays the save, and is counted.
struct Filing {
    std::string save;
    SaveFiling reason;
    bool gameDestroyed;
};
std::vector<Filing> filings;
int endsAsked = 0;

SaveArchive fakeArchive() {
    SaveArchive archive;
    archive.file = [](const std::filesystem::path& folder, const std::filesystem::path& save,
                      SaveFiling reason) {
        filings.push_back({save.filename().string(), reason, seen.destroyed});
        std::filesystem::create_directories(folder / "games");
        const std::filesystem::path filed =
            folder / "games" / ("filed-" + std::to_string(filings.size()) + ".rec");
        std::filesystem::rename(save, filed);
        return FiledSave{filed.string(), "", ""};
    };
    archive.hasEnded = [](const std::filesystem::path& save) {
        ++endsAsked;
        const RecordingFile recording = readRecordingFile(save.string());
        return !recording.keys.empty() && recording.keys.back().character == '!';
    };
    archive.history = [](const std::filesystem::path& folder) {
        return "games in " + folder.string() + "\n";
    };
    return archive;
}
class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadlessVideo();
        recordFatalErrorBoxes();
        seen = Seen{};
        filings.clear();
        endsAsked = 0;
        toPress.clear();
        closeAfter = 0;
        resumedKeys = 0;
        // The player's folder is the test's own.
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        saves_ = folder_ / "marrowdeep";
    }
    void TearDown() override { resetFatalErrorBox(); }

    int run(const std::vector<std::string>& arguments) {
        return run(arguments, testDisplayConfig());
    }
    int run(const std::vector<std::string>& arguments, const DisplayConfig& config) {
        seen = Seen{};
        return runCommandLine<FakeGame, FakeSeeker>(arguments, config, "1.2.3", out_, err_,
                                                    fakeArchive());
    }
    [[nodiscard]] std::string file(const std::string& name) const {
        return (folder_ / name).string();
    }
    // A save of seed 9 with keys, as a game played so far left it.
    void save(const std::vector<KeyEvent>& keys, const std::string& name = "game.rec") {
        std::filesystem::create_directories(saves_);
        RecordingWriter writer((saves_ / name).string(), RecordingStart{9, 1700000000});
        for (const KeyEvent& key : keys) {
            writer.write(key);
        }
    }

    const ScratchFolder scratch_;
    const std::filesystem::path folder_ = scratch_.path();
    std::filesystem::path saves_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(ProgramStartTest, ARefusedStartEndsWithTwoAndSaysWhyBeforeAnyWindow) {
    std::ofstream(file("bad.rec"), std::ios::binary)
        << "marrowdeep recording 1\nseed 3\na\n<SPCE>\n";
    std::ofstream(file("later.rec"), std::ios::binary)
        << "marrowdeep recording 2\nrules 99\nstarted 2026-12-17T00:37:22Z\nseed 3\na\n";
    const std::string picture = "BM\x36\x10 a picture, not a recording";
    std::ofstream(file("tiles.bmp"), std::ios::binary) << picture;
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
        {{"--replay", file("later.rec")},
         "marrowdeep: " + file("later.rec") +
             " was played under rules version 99, and this game plays rules version 1: it would "
             "show another game, so it is not replayed",
         false},
        {{"--record", file("tiles.bmp")},
         "marrowdeep: " + file("tiles.bmp") + " is not a recording; it is left as it is",
         true},
        {{"--record", folder_.string()},
         "marrowdeep: cannot create " + folder_.string() + ": it is a folder",
         true},
        {{"--new", "--history"},
         "marrowdeep: --history only lists the past games; leave out the other options",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        err_.str("");
        EXPECT_EQ(run(c.arguments), 2);
        const std::string expected =
            c.reason + "\n" + (c.usage ? PROGRAM_USAGE + std::string("\n") : "");
        EXPECT_EQ(err_.str(), expected);
        EXPECT_FALSE(seen.built);
        EXPECT_TRUE(shownBoxes().empty());
    }
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(fileText(file("tiles.bmp")), picture);
    EXPECT_FALSE(std::filesystem::exists(saves_)) << "a refused start touched the player's folder";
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
    const std::string help = out_.str();
    EXPECT_TRUE(help.starts_with(std::string(PROGRAM_USAGE) + "\n" + PROGRAM_HELP + "\n\n"))
        << help;
    // The title page says "see readme.txt": the help says where it is.
    EXPECT_TRUE(std::regex_search(help, std::regex("\n  /.*/share/doc/marrowdeep/readme\\.txt\n.*"
                                                   "man 6 marrowdeep\n$")))
        << help;
    EXPECT_FALSE(seen.built);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ProgramStartTest, EveryStartPrintsTheSeedThatTheGameIsPlayedWith) {
    EXPECT_EQ(run({"--seed", "4242"}), 0);
    EXPECT_EQ(out_.str(), "marrowdeep: seed 4242\n");
    EXPECT_EQ(seen.firstDraw, drawAfterSeeding(4242));

    out_.str("");
    // A new player: nothing saved to go on with.
    std::filesystem::remove_all(saves_);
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

    // The game of the day says which day it is.
    out_.str("");
    const UtcSeconds now = utcNow();
    EXPECT_EQ(run({"--daily"}), 0);
    EXPECT_EQ(out_.str(), "marrowdeep: seed " + std::to_string(dailySeed(now)) + ", the game of " +
                              utcTimeText(now).substr(0, 10) + "\n");
    EXPECT_EQ(seen.firstDraw, drawAfterSeeding(dailySeed(now)));
}

TEST_F(ProgramStartTest, ARecordingHoldsTheSeedAndEveryKeyHandedToTheGame) {
    toPress = {
        {'h', SDLK_h}, {0, SDLK_KP5}, {27, SDLK_ESCAPE}, {' ', SDLK_SPACE}, {'?', SDLK_SLASH}};
    EXPECT_EQ(run({"--seed", "9", "--record", file("r.rec")}), 0);
    EXPECT_EQ(keyScriptText(seen.keys), keyScriptText(toPress));
    const std::string expected =
        "marrowdeep recording 2\nrules 1\nstarted -\nseed 9\nh\n<KP5>\n<ESC>\n<SPACE>\n?\n";
    EXPECT_EQ(withoutStart(fileText(file("r.rec"))), expected);
    // The game is saved beside it, key for key.
    EXPECT_EQ(fileText(saves_ / "game.rec"), fileText(file("r.rec")));
    EXPECT_EQ(seen.captions.back(), "Marrowdeep, seed 9");
}

TEST_F(ProgramStartTest, AReplayPlaysTheRecordingsSeedAndKeys) {
    const std::vector<KeyEvent> recorded = {{' ', SDLK_SPACE}, {'6', SDLK_6}, {0, SDLK_LEFT}};
    {
        RecordingWriter writer(file("r.rec"), RecordingStart{31, 0});
        for (const KeyEvent& key : recorded) {
            writer.write(key);
        }
    }
    closeAfter = recorded.size();
    EXPECT_EQ(run({"--replay", file("r.rec")}), 0);
    EXPECT_EQ(out_.str(), "marrowdeep: seed 31\n");
    EXPECT_EQ(seen.firstDraw, drawAfterSeeding(31));
    EXPECT_EQ(keyScriptText(seen.keys), keyScriptText(recorded));
    EXPECT_EQ(err_.str(), "");
    EXPECT_FALSE(std::filesystem::exists(saves_)) << "a replay is not a game played";

    // --at: paused after the first two keys, the window is closed there.
    closeAfter = 2;
    EXPECT_EQ(run({"--replay", file("r.rec"), "--at", "2"}), 0);
    EXPECT_EQ(keyScriptText(seen.keys), keyScriptText({recorded[0], recorded[1]}));
}

TEST_F(ProgramStartTest, APlainStartGoesOnWithTheSavedGameFromTheFrameOfItsLastKey) {
    const std::vector<KeyEvent> saved = {{' ', SDLK_SPACE}, {'6', SDLK_6}, {0, SDLK_LEFT}};
    save(saved);
    resumedKeys = saved.size();
    toPress = {{'h', SDLK_h}, {'?', SDLK_SLASH}};
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(out_.str(), "marrowdeep: resuming seed 9 after 3 keys\n");
    EXPECT_EQ(seen.firstDraw, drawAfterSeeding(9));
    std::vector<KeyEvent> all = saved;
    all.insert(all.end(), toPress.begin(), toPress.end());
    EXPECT_EQ(keyScriptText(seen.keys), keyScriptText(all));
    // The first update and the saved keys but the last compose nothing; all
    // are played once, beside the window as it opens, and the frame of the
    // last is the first the window shows.
    ASSERT_GE(seen.composed.size(), 5U);
    EXPECT_EQ(seen.composed[0], false);
    EXPECT_EQ(seen.composed[2], false);
    EXPECT_EQ(seen.composed[3], true);
    // Asked once, as the window closed, to settle the save: never at the
    // start.
    EXPECT_EQ(endsAsked, 1);
    EXPECT_EQ(seen.windowUp[3], false);
    EXPECT_EQ(seen.windowUp[4], true);
    EXPECT_EQ(seen.corners[4], '3');
    EXPECT_EQ(seen.captions.back(), "Marrowdeep, seed 9");
    // The same file goes on, from where it stopped.
    EXPECT_EQ(fileText(saves_ / "game.rec"),
              "marrowdeep recording 2\nrules 1\nstarted 2023-11-14T22:13:20Z\nseed "
              "9\n<SPACE>\n6\n<LEFT>\nh\n?\n");
    EXPECT_EQ(err_.str(), "");
    EXPECT_TRUE(filings.empty());
}

TEST_F(ProgramStartTest, ASaveCutInItsLastLineGoesOnFromTheKeysBeforeIt) {
    save({{'6', SDLK_6}, {'4', SDLK_4}});
    std::ofstream(saves_ / "game.rec", std::ios::binary | std::ios::app) << "<KP";
    resumedKeys = 2;
    toPress = {{'h', SDLK_h}};
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(out_.str(), "marrowdeep: resuming seed 9 after 2 keys\n");
    const std::string said = err_.str();
    const std::string kept = "; the 3 bytes after them are kept in ";
    EXPECT_EQ(said.substr(0, said.find(kept)),
              "marrowdeep: " + (saves_ / "game.rec").string() +
                  ": line 7: the line is cut short: the file ends before its line "
                  "end; the keys before it are kept")
        << said;
    ASSERT_NE(said.find(kept), std::string::npos) << said;
    const std::string tail = said.substr(said.find(kept) + kept.size());
    EXPECT_EQ(fileText(tail.substr(0, tail.size() - 1)), "<KP");
    EXPECT_EQ(withoutStart(fileText(saves_ / "game.rec")),
              "marrowdeep recording 2\nrules 1\nstarted -\nseed 9\n6\n4\nh\n");
}

TEST_F(ProgramStartTest, AGameThatEndsIsFiledOnceItIsGoneAndTheNextStartIsANewGame) {
    toPress = {{'6', SDLK_6}, {'!', SDLK_1}};
    EXPECT_EQ(run({"--seed", "12"}), 0);
    ASSERT_EQ(filings.size(), 1U);
    EXPECT_EQ(filings[0].save, "game.rec");
    EXPECT_EQ(filings[0].reason, SaveFiling::Ended);
    EXPECT_TRUE(filings[0].gameDestroyed);
    EXPECT_EQ(out_.str(), "marrowdeep: seed 12\nmarrowdeep: the game is over and kept as " +
                              (saves_ / "games" / "filed-1.rec").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(saves_ / "game.rec"));

    // One that ended but was not filed (the window was killed) is filed at
    // the next start, which begins a new game.
    save({{'!', SDLK_1}});
    out_.str("");
    toPress = {{'6', SDLK_6}};
    EXPECT_EQ(run({"--seed", "13"}), 0);
    ASSERT_EQ(filings.size(), 2U);
    EXPECT_EQ(filings[1].reason, SaveFiling::Ended);
    EXPECT_FALSE(filings[1].gameDestroyed);
    EXPECT_EQ(out_.str(), "marrowdeep: seed 13\n");
    EXPECT_EQ(readRecordingFile((saves_ / "game.rec").string()).seed, 13U);
}

TEST_F(ProgramStartTest, APlainStartFilesAnEndedSaveUnseenAndBeginsANewGame) {
    save({{'6', SDLK_6}, {'!', SDLK_1}});
    save({{'4', SDLK_4}}, "game-2.rec");
    // Played to its end beside the window as it opens, then the next save
    // goes on.
    resumedKeys = 3;
    toPress = {{'h', SDLK_h}};
    EXPECT_EQ(run({}), 0);
    ASSERT_EQ(filings.size(), 1U);
    EXPECT_EQ(filings[0].save, "game.rec");
    EXPECT_EQ(filings[0].reason, SaveFiling::Ended);
    EXPECT_TRUE(filings[0].gameDestroyed);
    // Asked once, as the window closed, to settle the save: never at the
    // start.
    EXPECT_EQ(endsAsked, 1);
    EXPECT_EQ(out_.str(), "marrowdeep: resuming seed 9 after 1 keys\n");
    EXPECT_EQ(keyScriptText(seen.keys), "6!4h");
    // The ended game's update and two keys, played beside the window as it
    // opens; then the next one's first update and key, caught up in the
    // window before it shows anything; then the player's key.
    ASSERT_EQ(seen.windowUp.size(), 6U);
    EXPECT_EQ(seen.windowUp[2], false);
    EXPECT_EQ(seen.windowUp[5], true);
    EXPECT_EQ(seen.corners[5], '1') << "the window shows the game that goes on, first";
    EXPECT_EQ(fileText(saves_ / "game-2.rec"),
              "marrowdeep recording 2\nrules 1\nstarted 2023-11-14T22:13:20Z\nseed 9\n4\nh\n");

    // With none left to go on with, a new game.
    seen = Seen{};
    out_.str("");
    filings.clear();
    std::filesystem::remove(saves_ / "game-2.rec");
    save({{'!', SDLK_1}});
    resumedKeys = 1;
    EXPECT_EQ(run({}), 0);
    ASSERT_EQ(filings.size(), 1U);
    EXPECT_EQ(filings[0].reason, SaveFiling::Ended);
    const std::string printed = out_.str();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(printed, match, std::regex("marrowdeep: seed (\\d+)\n")))
        << printed;
    const auto seed = static_cast<std::uint32_t>(std::stoul(match[1]));
    EXPECT_EQ(seen.firstDraw, drawAfterSeeding(seed));
    EXPECT_EQ(readRecordingFile((saves_ / "game.rec").string()).seed, seed);
    EXPECT_EQ(keyScriptText(seen.keys), "!h");
    ASSERT_EQ(seen.windowUp.size(), 4U);
    EXPECT_EQ(seen.windowUp[1], false);
    EXPECT_EQ(seen.windowUp[2], true);
    EXPECT_EQ(seen.corners[3], '0') << "the new game's title is the first frame shown";
}

TEST_F(ProgramStartTest, NewFilesTheSavedGameAsAbandonedAndSeedLeavesItForLater) {
    save({{'6', SDLK_6}});
    toPress = {{'6', SDLK_6}};
    EXPECT_EQ(run({"--seed", "40"}), 0);
    EXPECT_TRUE(filings.empty());
    EXPECT_EQ(readRecordingFile((saves_ / "game.rec").string()).seed, 9U);
    EXPECT_EQ(readRecordingFile((saves_ / "game-2.rec").string()).seed, 40U);

    out_.str("");
    EXPECT_EQ(run({"--new", "--seed", "41"}), 0);
    ASSERT_EQ(filings.size(), 1U);
    EXPECT_EQ(filings[0].save, "game.rec.abandoned");
    EXPECT_EQ(filings[0].reason, SaveFiling::Abandoned);
    EXPECT_EQ(out_.str(), "marrowdeep: the game of seed 9 is abandoned and kept as " +
                              (saves_ / "games" / "filed-1.rec").string() +
                              "\nmarrowdeep: seed 41\n");
    EXPECT_EQ(readRecordingFile((saves_ / "game.rec").string()).seed, 41U);
    EXPECT_EQ(readRecordingFile((saves_ / "game-2.rec").string()).seed, 40U);
}

TEST_F(ProgramStartTest, ASecondStartWhileTheFirstPlaysSavesItsOwnGameBesideIt) {
    save({{'6', SDLK_6}});
    const std::string first = fileText(saves_ / "game.rec");
    resumedKeys = 0;
    std::ostringstream quiet;
    // The first window, still open.
    ChosenSave playing = chooseSave(saves_, SaveUse::Resume, fakeArchive(), quiet);
    ASSERT_EQ(playing.path, saves_ / "game.rec");
    toPress = {{'h', SDLK_h}};
    EXPECT_EQ(run({}), 0);
    const std::string printed = out_.str();
    EXPECT_TRUE(
        std::regex_match(printed, std::regex("marrowdeep: seed \\d+\nmarrowdeep: another window "
                                             "plays the saved game; this one is saved on its own "
                                             "as .*/game-2.rec\n")))
        << printed;
    EXPECT_EQ(fileText(saves_ / "game.rec"), first);
    EXPECT_EQ(readRecordingFile((saves_ / "game-2.rec").string()).keys.size(), 1U);
}

TEST_F(ProgramStartTest, AStartThatFailsLeavesTheRecordingAndTheSavesAsTheyWere) {
    const std::string old = "marrowdeep recording 1\nseed 3\na\n";
    std::ofstream(file("r.rec"), std::ios::binary) << old;
    DisplayConfig broken = testDisplayConfig();
    broken.font.bitmapFile = file("no_such_font.bmp");
    EXPECT_EQ(run({"--seed", "5", "--record", file("r.rec")}, broken), 1);
    EXPECT_EQ(fileText(file("r.rec")), old);
    EXPECT_FALSE(std::filesystem::exists(saves_ / "game.rec"));

    save({{'6', SDLK_6}});
    const std::string saved = fileText(saves_ / "game.rec");
    EXPECT_EQ(run({}, broken), 1);
    EXPECT_EQ(fileText(saves_ / "game.rec"), saved);
}

TEST_F(ProgramStartTest, HistoryPrintsThePastGamesOfThePlayersFolder) {
    EXPECT_EQ(run({"--history"}), 0);
    EXPECT_EQ(out_.str(), "games in " + saves_.string() + "\n");
    EXPECT_FALSE(seen.built);
}

TEST_F(ProgramStartTest, AnUnwritableFolderLeavesTheGameToPlayOnUnsaved) {
    // The folder cannot be made where a file stands.
    std::ofstream(folder_ / "marrowdeep") << "in the way";
    toPress = {{'h', SDLK_h}};
    EXPECT_EQ(run({"--seed", "8"}), 0);
    EXPECT_EQ(keyScriptText(seen.keys), "h");
    EXPECT_EQ(err_.str(), "marrowdeep: the game is not being saved: cannot make the folder " +
                              saves_.string() + ": a file of that name is there\n");
    EXPECT_EQ(seen.captions.back(), "Marrowdeep, seed 8 (not saved)");
    EXPECT_TRUE(shownBoxes().empty());
}

} // namespace
