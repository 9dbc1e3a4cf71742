/*
 * Checks how chooseSave picks, resumes, moves aside or files the save in a folder, and how
 * saveName and saveNumber map numbers to save file names. A fake SaveArchive notes each request to
 * file a save in the shared `filings` vector and moves that save into games/. Each test writes
 * saves into a scratch folder and calls chooseSave with an error stream. It then checks the
 * returned ChosenSave (path, lock, resumed recording, notSaved), the text on the stream and the
 * files renamed as damaged. SetUp and TearDown are also called inside loops so that every case
 * starts from an empty folder.
 */
#include "platform/saved_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "core/key_script.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// One call to the fake archive's file function: the bare file name it was handed and the reason
// given.
struct Filing {
    std::string save;
    SaveFiling reason;
};
// Global so that the capture-free lambdas in fakeArchive can reach it; SetUp clears it before
// every case.
std::vector<Filing> filings;

// Notes what it is asked to file and moves it into games/; no game is over,
// and a game whose last key is # runs out of memory when replayed.
SaveArchive fakeArchive() {
    SaveArchive archive;
    // Returns the new path in FiledSave's first field and leaves the second empty.
    archive.file = [](const fs::path& folder, const fs::path& save, SaveFiling reason) {
        filings.push_back({save.filename().string(), reason});
        fs::create_directories(folder / "games");
        const fs::path filed = folder / "games" / save.filename();
        fs::rename(save, filed);
        return FiledSave{filed.string(), ""};
    };
    // Reads the whole recording, so a save chooseSave passes here must be parseable; the thrown
    // std::bad_alloc is what the last table case expects to see named in the message.
    archive.hasEnded = [](const fs::path& save) {
        const RecordingFile recording = readRecordingFile(save.string());
        if (!recording.keys.empty() && recording.keys.back().character == '#') {
            throw std::bad_alloc();
        }
        return false;
    };
    // Every save has an empty history here.
    archive.history = [](const fs::path&) { return std::string(); };
    return archive;
}

// folder_ lives inside the scratch folder, so removing its parent wipes everything a case left
// behind.
class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        filings.clear();
        // Removes the scratch folder itself and recreates only marrowdeep inside it, which lets
        // SetUp be called again mid-test for a fresh start.
        fs::remove_all(folder_.parent_path());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code gone;
        // Owner permissions are restored first so that remove_all can enter a folder a test made
        // read-only. The error_code overloads report failure in `gone` instead of throwing.
        fs::permissions(folder_, fs::perms::owner_all, gone);
        fs::remove_all(folder_.parent_path(), gone);
    }

    // The name saveName(1) gives, which the single-save tests all use.
    [[nodiscard]] fs::path save() const { return folder_ / "game.rec"; }
    // The files put aside as damaged.
    [[nodiscard]] std::vector<fs::path> putAside() const {
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().starts_with("game.rec.damaged-")) {
                aside.push_back(entry.path());
            }
        }
        return aside;
    }

    // Declared before folder_ so that it is constructed first and folder_ can be built from its
    // path.
    const ScratchFolder scratch_;
    const fs::path folder_ = scratch_.path() / "marrowdeep";
    // Collects what chooseSave writes as errors; loops reset it with str("") between cases.
    std::ostringstream err_;
};

const std::string HEAD = "marrowdeep recording 2\nrules 1\nstarted 2026-12-17T00:37:22Z\nseed 7\n";

// What chooseSave is expected to do with the save it finds at game.rec.
enum class Fate { Resumed, MovedAside, FiledAsOtherRules, NewGameInIt };

TEST_F(SavedGameTest, EachKindOfSaveFoundAtTheStartGivesWhatItShould) {
    struct Case {
        const char* what;
        std::string contents;
        Fate fate;
        // The start of the one line on standard error, after the file's name.
        std::string says;
    };
    // Only the damaged cases and the one the archive cannot replay are moved aside; a file of
    // other rules is filed and an empty file is simply used for the new game.
    const Case cases[] = {
        {"a whole save", HEAD + "6\n", Fate::Resumed, ""},
        {"cut in the middle of its last line", HEAD + "6\n<SPA", Fate::Resumed,
         ": line 6: the line is cut short"},
        {"bytes flipped", HEAD + "6\n\xb6\n", Fate::MovedAside, ": line 6: byte 182 is not text"},
        {"garbage",
         "\x7f"
         "ELF\x02\x01\x01",
         Fate::MovedAside, ": line 1: byte 127 is not text"},
        {"a wrong header", "marrowdeep saved game\nseed 7\n", Fate::MovedAside,
         ": line 1: 'marrowdeep saved game' is not a recording's header"},
        {"a wrong key", HEAD + "6\n<SPCE>\n", Fate::MovedAside, ": line 6: '<SPCE>' is not a key"},
        {"another rules version",
         "marrowdeep recording 2\nrules 99\nstarted 2026-12-17T00:37:22Z\nseed 7\n6\n",
         Fate::FiledAsOtherRules, " was saved under other rules (version 99; these are version 1)"},
        {"the first format", "marrowdeep recording 1\nseed 7\n6\n", Fate::FiledAsOtherRules,
         " was saved under other rules (unnumbered; these are version 1)"},
        {"empty", "", Fate::NewGameInIt, ""},
        {"a game that cannot be replayed", HEAD + "#\n", Fate::MovedAside,
         ": the game cannot be replayed (std::bad_alloc)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the folder and clears filings, so no case sees another's files.
        SetUp();
        // Binary mode writes the bytes exactly as given, including the non-text byte and a missing
        // final newline.
        std::ofstream(save(), std::ios::binary) << c.contents;
        err_.str("");
        ChosenSave chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
        // An empty notSaved means this game is being saved, even when the old save was bad.
        EXPECT_EQ(chosen.notSaved, "");
        // Whatever it was, this game is saved as game.rec.
        EXPECT_EQ(chosen.path, save());
        EXPECT_TRUE(chosen.lock.held());
        EXPECT_EQ(chosen.resumed.has_value(), c.fate == Fate::Resumed);
        const std::string said = err_.str();
        if (c.says.empty()) {
            EXPECT_EQ(said, "");
        } else {
            // rfind at position 0 is a prefix test: the line must start with "marrowdeep: ", the
            // path and the case's text.
            EXPECT_EQ(said.rfind("marrowdeep: " + save().string() + c.says, 0), 0U) << said;
            // Exactly one newline, so all that is said is a single line.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        const std::vector<fs::path> aside = putAside();
        if (c.fate == Fate::MovedAside) {
            ASSERT_EQ(aside.size(), 1U);
            // The damaged file keeps every byte, so nothing is lost by moving it aside.
            EXPECT_EQ(fileText(aside[0]), c.contents) << "the damaged save is kept whole";
            EXPECT_NE(said.find("the saved game is damaged and kept as " + aside[0].string()),
                      std::string::npos)
                << said;
            // A fresh, empty game.rec takes the damaged one's place.
            EXPECT_EQ(fileText(save()), "") << "the new game's save is a file of its own";
        } else {
            EXPECT_TRUE(aside.empty());
        }
        if (c.fate == Fate::FiledAsOtherRules) {
            ASSERT_EQ(filings.size(), 1U);
            EXPECT_EQ(filings[0].reason, SaveFiling::OtherRules);
            // The fake archive moved the file under its own name into games/.
            EXPECT_EQ(fileText(folder_ / "games" / "game.rec"), c.contents);
        } else {
            EXPECT_TRUE(filings.empty());
        }
        if (c.fate == Fate::Resumed) {
            // The one key line "6" after the header is all the resumed recording holds.
            EXPECT_EQ(keyScriptText(chosen.resumed->keys), "6");
            EXPECT_EQ(fileText(save()), c.contents) << "resuming changes nothing yet";
        }
        // Released before the folder is removed and rebuilt for the next case.
        chosen.lock.release();
        TearDown();
    }
}

// What cannot even be opened as a save is put aside under its own name.
TEST_F(SavedGameTest, AFolderOrAnUnreadableFileInPlaceOfTheSaveIsMovedAside) {
    // A folder with a file in it, so the check below shows that the whole folder is moved aside
    // with its contents.
    fs::create_directory(save());
    std::ofstream(save() / "inside") << "kept";
    ChosenSave chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ASSERT_EQ(putAside().size(), 1U);
    EXPECT_EQ(fileText(putAside()[0] / "inside"), "kept");
    // A save that cannot be opened at all gets a "cannot open" message instead of a line number.
    EXPECT_EQ(
        err_.str().rfind("marrowdeep: cannot open " + save().string() + ": it is a folder;", 0), 0U)
        << err_.str();
    EXPECT_EQ(chosen.path, save());
    chosen.lock.release();

    TearDown();
    SetUp();
    err_.str("");
    // A link to a file that does not exist: opening fails with the system's reason, and the link
    // itself, not a target, is what gets put aside.
    fs::create_symlink(folder_ / "gone.rec", save());
    chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    EXPECT_EQ(err_.str().rfind("marrowdeep: cannot open " + save().string() +
                                   ": No such file or directory; the saved game is damaged",
                               0),
              0U)
        << err_.str();
    ASSERT_EQ(putAside().size(), 1U);
    EXPECT_TRUE(fs::is_symlink(putAside()[0]));
    chosen.lock.release();

    // Skipped as root, who can open a file with no permission bits.
    if (geteuid() != 0) {
        TearDown();
        SetUp();
        err_.str("");
        std::ofstream(save()) << HEAD;
        fs::permissions(save(), fs::perms::none);
        chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
        EXPECT_EQ(err_.str().rfind("marrowdeep: cannot open " + save().string() +
                                       ": Permission denied; the saved game is damaged",
                                   0),
                  0U)
            << err_.str();
        ASSERT_EQ(putAside().size(), 1U);
    }
}

TEST_F(SavedGameTest, AReadOnlyFolderPlaysOnUnsavedAndTouchesNothing) {
    if (geteuid() == 0) {
        GTEST_SKIP()
            << "root writes into a read-only folder; the smoke run plays it as another user";
    }
    std::ofstream(save()) << HEAD;
    // Read and search only: no file can be created in the folder, not even the lock file.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const ChosenSave chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    // An empty path means the game plays unsaved; notSaved starts with the failure to open
    // saves.lock.
    EXPECT_TRUE(chosen.path.empty());
    EXPECT_EQ(chosen.notSaved.rfind("cannot open " + (folder_ / "saves.lock").string(), 0), 0U)
        << chosen.notSaved;
    // The old save is left exactly as it was.
    EXPECT_EQ(fileText(save()), HEAD);
}

TEST_F(SavedGameTest, SavesAreTakenInTheOrderOfTheirNamesAndEachByOneStartAlone) {
    // Numbers are ordered as numbers: game.rec is 1, then 2, then 10, though as text game-10 would
    // sort before game-2. game-02.rec is no save's name because of its leading zero, so it is
    // never taken or changed.
    std::ofstream(folder_ / "game-2.rec", std::ios::binary) << HEAD << "2\n";
    std::ofstream(folder_ / "game-10.rec", std::ios::binary) << HEAD << "1\n0\n";
    std::ofstream(save(), std::ios::binary) << HEAD << "1\n";
    std::ofstream(folder_ / "game-02.rec", std::ios::binary) << "not a save's name";
    // All four results stay alive and keep their locks, so each later call passes over the saves
    // already taken.
    ChosenSave first = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ChosenSave second = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ChosenSave third = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ChosenSave fourth = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    EXPECT_EQ(first.path, save());
    EXPECT_EQ(second.path, folder_ / "game-2.rec");
    EXPECT_EQ(third.path, folder_ / "game-10.rec");
    EXPECT_TRUE(third.resumed.has_value());
    // All are taken: a new game of its own.
    EXPECT_EQ(fourth.path, folder_ / "game-3.rec");
    EXPECT_FALSE(fourth.resumed.has_value());
    EXPECT_TRUE(fourth.besideAnother);
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(fileText(folder_ / "game-02.rec"), "not a save's name");
}

TEST(SaveNameTest, NamesAndNumbersOfSaves) {
    // Number 1 has no number in its name; every other number is written after "game-".
    EXPECT_EQ(saveName(1), "game.rec");
    EXPECT_EQ(saveName(2), "game-2.rec");
    EXPECT_EQ(saveName(31), "game-31.rec");
    // Round trip from 1 up to a six-digit number.
    for (const int number : {1, 2, 9, 10, 31, 999999}) {
        EXPECT_EQ(saveNumber(saveName(number)), number);
    }
    // Refused: 1 written with a number, a leading zero, no digits, a letter, extra endings, a
    // damaged copy, the games folder, a number too long, a capital letter and a lock file.
    for (const char* name : {"game-1.rec", "game-02.rec", "game-.rec", "game-x.rec", "game.rec~",
                             "game.rec.damaged-2026-12-17T00-37-22Z", "games", "game-99999999.rec",
                             "Game.rec", "game-2.rec.lock"}) {
        EXPECT_EQ(saveNumber(name), std::nullopt) << name;
    }
}

} // namespace
