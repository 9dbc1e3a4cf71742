/*
 * Covers what chooseSave does with whatever it finds in the player's folder at the start. It takes
 * the lock, then resumes a readable save, moves damaged or non-file things aside, files saves of
 * other rules through the SaveArchive it is given, or starts a new save, writing each outcome as
 * one line on the stream passed in. settleSave handles the chosen save afterwards. fakeArchive
 * records each filing in the shared filings list, moves the file into games/, and decides whether
 * a game is over by replaying its keys, counting each question in endsAsked.
 */
#include "records/saved_game.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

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

// One call to the archive's file: the save's file name and the reason given.
struct Filing {
    std::string save;
    SaveFiling reason;
};
// Global so that the capture-free lambdas in fakeArchive can reach it; SetUp clears it.
std::vector<Filing> filings;

// A game whose last key is # runs out of memory when replayed; no game is
// over.
bool playedToItsEnd(const std::vector<KeyEvent>& keys) {
    // The throw escapes from the archive's hasEnded or from a catch-up. chooseSave reports it as a
    // game that cannot be replayed and moves the save aside.
    if (!keys.empty() && keys.back().character == '#') {
        throw std::bad_alloc();
    }
    return false;
}

// How often the archive was asked whether a game is over.
int endsAsked = 0;

// Notes what it is asked to file and moves it into games/; whether a game is
// over, it learns by playing it.
SaveArchive fakeArchive() {
    SaveArchive archive;
    // A FiledSave with the new path and two empty strings is a filing that worked; the failing
    // archive below puts its error in the second string.
    archive.file = [](const fs::path& folder, const fs::path& save, SaveFiling reason) {
        filings.push_back({save.filename().string(), reason});
        fs::create_directories(folder / "games");
        const fs::path filed = folder / "games" / save.filename();
        fs::rename(save, filed);
        return FiledSave{filed.string(), "", ""};
    };
    archive.hasEnded = [](const fs::path& save) {
        ++endsAsked;
        // Each question reads the save again and replays its keys.
        return playedToItsEnd(readRecordingFile(save.string()).keys);
    };
    archive.history = [](const fs::path&) { return std::string(); };
    return archive;
}

class SavedGameTest : public ::testing::Test {
protected:
    // SetUp and TearDown are also called by hand inside looping cases, so SetUp wipes everything
    // under the scratch folder and makes the player's folder again.
    void SetUp() override {
        filings.clear();
        fs::remove_all(folder_.parent_path());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Permissions are restored first so a folder a case made read-only can be removed; errors
        // are ignored.
        std::error_code gone;
        fs::permissions(folder_, fs::perms::owner_all, gone);
        fs::remove_all(folder_.parent_path(), gone);
    }

    [[nodiscard]] fs::path save() const { return folder_ / "game.rec"; }
    // The files put aside as damaged.
    [[nodiscard]] std::vector<fs::path> putAside() const {
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            // Matches by prefix, since a suffix follows .damaged-.
            if (entry.path().filename().string().starts_with("game.rec.damaged-")) {
                aside.push_back(entry.path());
            }
        }
        return aside;
    }

    const ScratchFolder scratch_;
    const fs::path folder_ = scratch_.path() / "marrowdeep";
    std::ostringstream err_;
};

const std::string HEAD = "marrowdeep recording 2\nrules 1\nstarted 2026-12-17T00:37:22Z\nseed 7\n";

// What chooseSave should do with the save found: go on with it, move it aside for a new game, file
// it because its rules differ, or start a new game in the same file.
enum class Fate { Resumed, MovedAside, FiledAsOtherRules, NewGameInIt };

TEST_F(SavedGameTest, EachKindOfSaveFoundAtTheStartGivesWhatItShould) {
    struct Case {
        const char* what;
        std::string contents;
        Fate fate;
        // The start of the one line on standard error, after the file's name.
        std::string says;
    };
    // A cut-short last line still resumes, with one line saying so, while any other fault moves
    // the file aside. Rules 99, or the first format with no rules number, gets filed as
    // OtherRules. An empty file is reused silently for a new game.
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
    // Played by the archive, or by the catch-up that the game then goes on
    // from: the same fates, and the archive is not asked.
    const SaveCatchUp catchUp = [](const RecordingFile& save) { return playedToItsEnd(save.keys); };
    // Every case runs twice: once with the archive answering whether the game ended, and once with
    // a catch-up. SetUp and TearDown are called by hand around each run.
    for (const Case& c : cases) {
        for (const bool caughtUp : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (caughtUp ? ", caught up" : ""));
            SetUp();
            std::ofstream(save(), std::ios::binary) << c.contents;
            err_.str("");
            endsAsked = 0;
            ChosenSave chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_,
                                           caughtUp ? catchUp : SaveCatchUp());
            // caughtUp is set only when a catch-up was given and the save was resumed.
            EXPECT_EQ(chosen.caughtUp, caughtUp && c.fate == Fate::Resumed);
            if (caughtUp) {
                // With a catch-up, hasEnded is never asked: the catch-up's replay takes its place.
                EXPECT_EQ(endsAsked, 0);
            }
            EXPECT_EQ(chosen.notSaved, "");
            // Whatever it was, this game is saved as game.rec.
            EXPECT_EQ(chosen.path, save());
            // The lock is held whatever the fate, and is released before TearDown removes the
            // folder.
            EXPECT_TRUE(chosen.lock.held());
            EXPECT_EQ(chosen.resumed.has_value(), c.fate == Fate::Resumed);
            const std::string said = err_.str();
            if (c.says.empty()) {
                EXPECT_EQ(said, "");
            } else {
                EXPECT_EQ(said.rfind("marrowdeep: " + save().string() + c.says, 0), 0U) << said;
                // Exactly one newline: each outcome is told in a single line.
                EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            }
            const std::vector<fs::path> aside = putAside();
            if (c.fate == Fate::MovedAside) {
                ASSERT_EQ(aside.size(), 1U);
                EXPECT_EQ(fileText(aside[0]), c.contents) << "the damaged save is kept whole";
                EXPECT_NE(said.find("the saved game is damaged and kept as " + aside[0].string()),
                          std::string::npos)
                    << said;
                EXPECT_EQ(fileText(save()), "") << "the new game's save is a file of its own";
            } else {
                EXPECT_TRUE(aside.empty());
            }
            if (c.fate == Fate::FiledAsOtherRules) {
                ASSERT_EQ(filings.size(), 1U);
                EXPECT_EQ(filings[0].reason, SaveFiling::OtherRules);
                // The filed copy in games/ keeps the save byte for byte.
                EXPECT_EQ(fileText(folder_ / "games" / "game.rec"), c.contents);
            } else {
                EXPECT_TRUE(filings.empty());
            }
            if (c.fate == Fate::Resumed) {
                EXPECT_EQ(keyScriptText(chosen.resumed->keys), "6");
                EXPECT_EQ(fileText(save()), c.contents) << "resuming changes nothing yet";
            }
            chosen.lock.release();
            TearDown();
        }
    }
}

// What cannot even be opened as a save is put aside under its own name.
TEST_F(SavedGameTest, AFolderOrAnUnreadableFileInPlaceOfTheSaveIsMovedAside) {
    // A folder named game.rec, with a file inside it, is moved aside whole, and its contents
    // survive the move.
    fs::create_directory(save());
    std::ofstream(save() / "inside") << "kept";
    ChosenSave chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ASSERT_EQ(putAside().size(), 1U);
    EXPECT_EQ(fileText(putAside()[0] / "inside"), "kept");
    EXPECT_EQ(err_.str(), "marrowdeep: " + save().string() +
                              " is a folder, not a saved game; it is moved aside as " +
                              putAside()[0].string() + "\n");
    EXPECT_EQ(chosen.path, save());
    chosen.lock.release();

    // Root passes permission bits, so the unreadable-file case runs only for other users.
    if (geteuid() != 0) {
        TearDown();
        SetUp();
        err_.str("");
        std::ofstream(save()) << HEAD;
        // With every permission removed the open fails. The message starts with the system's
        // reason before calling the save damaged.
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

// Whatever stands where the game reads or writes, nothing is read or written
// through it, nothing waits on it, and the player's own files stay as they
// are; the thing itself is moved aside, said in one line, and a new game
// starts in a file of its own.
TEST_F(SavedGameTest, HostileThingsInThePlayersFolderAreMovedAsideAndNeverFollowed) {
    // mine lies outside the player's folder; every case checks it is still byte for byte as
    // written.
    const fs::path mine = scratch_.path() / "mine.rec";
    const std::string MINE = HEAD + "6\n";
    enum class Thing { LinkToMine, DanglingLink, NamedPipe, Socket };
    struct Case {
        const char* what;
        const char* name;
        Thing thing;
        const char* kind;
    };
    const Case cases[] = {
        {"the save links to a file of the player's", "game.rec", Thing::LinkToMine,
         "a symbolic link"},
        {"the save links to nothing", "game.rec", Thing::DanglingLink, "a symbolic link"},
        {"the save is a named pipe", "game.rec", Thing::NamedPipe, "a named pipe"},
        {"the save is a socket", "game.rec", Thing::Socket, "a socket"},
        {"a second save links to a file of the player's", "game-2.rec", Thing::LinkToMine,
         "a symbolic link"},
        {"the lock links to a file of the player's", "saves.lock", Thing::LinkToMine,
         "a symbolic link"},
        {"the lock is a named pipe", "saves.lock", Thing::NamedPipe, "a named pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::ofstream(mine, std::ios::binary) << MINE;
        const fs::path where = folder_ / c.name;
        // Each case puts one thing at the name: a link to mine, a link to nothing, a named pipe or
        // a socket file.
        switch (c.thing) {
        case Thing::LinkToMine:
            fs::create_symlink(mine, where);
            break;
        case Thing::DanglingLink:
            fs::create_symlink(folder_ / "gone.rec", where);
            break;
        case Thing::NamedPipe:
            ASSERT_EQ(mkfifo(where.c_str(), 0600), 0);
            break;
        case Thing::Socket: {
            // Made under a short name (a socket's is short) and moved in.
            const std::string made = "/tmp/md-" + std::to_string(getpid()) + ".sock";
            const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, made.c_str());
            // bind creates the socket's file, and closing the socket leaves the file in place for
            // the rename.
            ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            close(listening);
            fs::rename(made, where);
            break;
        }
        }
        err_.str("");
        ChosenSave chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
        EXPECT_EQ(chosen.notSaved, "");
        EXPECT_EQ(chosen.path, save());
        EXPECT_FALSE(chosen.resumed.has_value());
        EXPECT_EQ(fileText(mine), MINE) << "the player's file is untouched";
        // symlink_status does not follow links, so this holds only if game.rec is now a regular
        // file and not the old link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save())));
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            // Things moved aside keep their own name before .damaged-, so a second save or the
            // lock is found under its own name.
            if (entry.path().filename().string().starts_with(std::string(c.name) + ".damaged-")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1U);
        if (c.thing == Thing::LinkToMine || c.thing == Thing::DanglingLink) {
            EXPECT_TRUE(fs::is_symlink(aside[0])) << "the link itself is moved";
        }
        EXPECT_EQ(err_.str(),
                  "marrowdeep: " + where.string() + " is " + c.kind +
                      (std::string(c.name) == "saves.lock" ? "" : ", not a saved game") +
                      "; it is moved aside as " + aside[0].string() + "\n");
        // Nothing of this kind is ever filed into games/.
        EXPECT_TRUE(filings.empty());
        chosen.lock.release();
        TearDown();
    }
}

// What a power cut leaves at the end of a save costs no key: the game goes on
// from its last whole line, and the bytes cut off are kept beside it.
TEST_F(SavedGameTest, ADamagedEndIsKeptBesideTheSaveAndTheGameGoesOn) {
    const std::string zeros(4096, '\0');
    std::ofstream(save(), std::ios::binary) << HEAD << "6\n4\n" << zeros;
    ChosenSave chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ASSERT_TRUE(chosen.resumed.has_value());
    EXPECT_EQ(keyScriptText(chosen.resumed->keys), "64");
    // wholeBytes stops after the two key lines, four bytes past the header.
    EXPECT_EQ(chosen.resumed->wholeBytes, HEAD.size() + 4);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        if (entry.path().filename().string().starts_with("game.rec.end-")) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1U);
    // The tail is kept exactly, in a game.rec.end- file, and nothing is put aside as damaged.
    EXPECT_EQ(fileText(kept[0]), zeros);
    EXPECT_EQ(err_.str(), "marrowdeep: " + save().string() +
                              ": line 7: byte 0 is not text; a recording is a text file; only the "
                              "end of the file is damaged, and the keys before it are kept; the "
                              "4096 bytes after them are kept in " +
                              kept[0].string() + "\n");
    EXPECT_TRUE(putAside().empty());
}

// A window closed before its first key left only the header: nothing to
// resume or file, and the next game is saved there.
TEST_F(SavedGameTest, ASaveWithoutAKeyIsAsGoodAsNone) {
    std::ofstream(save(), std::ios::binary) << HEAD;
    // Both Resume and Abandon treat a header-only save as no save: nothing is resumed, filed or
    // said.
    for (const SaveUse use : {SaveUse::Resume, SaveUse::Abandon}) {
        ChosenSave chosen = chooseSave(folder_, use, fakeArchive(), err_);
        EXPECT_EQ(chosen.path, save());
        EXPECT_FALSE(chosen.resumed.has_value());
        EXPECT_TRUE(filings.empty());
        EXPECT_EQ(err_.str(), "");
        settleSave(folder_, chosen, fakeArchive(), err_, err_);
        EXPECT_FALSE(fs::exists(save())) << "settled, a save with no key is taken away";
        // The save is written again so the second use starts from the same file.
        std::ofstream(save(), std::ios::binary) << HEAD;
    }
}

// --new whose filing fails (games/ cannot be written) never leaves the game
// it abandoned where the next plain start would resume it: that start goes
// on with the new game, and tries the filing again.
TEST_F(SavedGameTest, ANewGameWhoseFilingFailsIsTheOneTheNextStartResumes) {
    SaveArchive failing = fakeArchive();
    // This archive records the filing and reports an error without moving anything.
    failing.file = [](const fs::path&, const fs::path& save, SaveFiling reason) {
        filings.push_back({save.filename().string(), reason});
        return FiledSave{"", "games/ cannot be written", ""};
    };
    std::ofstream(save(), std::ios::binary) << HEAD << "6\n";
    // Abandoning while the filing fails renames the old save to game.rec.abandoned and still hands
    // back a new path.
    ChosenSave fresh = chooseSave(folder_, SaveUse::Abandon, failing, err_);
    EXPECT_FALSE(fresh.path.empty());
    EXPECT_FALSE(fresh.resumed.has_value());
    EXPECT_EQ(fileText(folder_ / "game.rec.abandoned"), HEAD + "6\n");
    fresh.lock.release();
    // A key is written into the new save so the next start has something to resume.
    std::ofstream(fresh.path, std::ios::binary) << HEAD << "4\n";

    err_.str("");
    // The next plain start files the abandoned save again, with reason Abandoned, and resumes the
    // new game rather than the old one.
    ChosenSave next = chooseSave(folder_, SaveUse::Resume, failing, err_);
    ASSERT_TRUE(next.resumed.has_value());
    EXPECT_EQ(next.path, fresh.path);
    EXPECT_EQ(keyScriptText(next.resumed->keys), "4");
    ASSERT_EQ(filings.size(), 2U);
    EXPECT_EQ(filings[1].save, "game.rec.abandoned");
    EXPECT_EQ(filings[1].reason, SaveFiling::Abandoned);
    EXPECT_EQ(err_.str(), "marrowdeep: cannot file the saved game " +
                              (folder_ / "game.rec.abandoned").string() +
                              ": games/ cannot be written; it stays as it is\n");
}

TEST_F(SavedGameTest, AReadOnlyFolderResumesItsSaveUnsavedAndTouchesNothing) {
    if (geteuid() == 0) {
        GTEST_SKIP()
            << "root writes into a read-only folder; the smoke run plays it as another user";
    }
    // A damaged save first, which cannot be moved aside, then the game.
    std::ofstream(save()) << HEAD << "\x01\n6\n";
    std::ofstream(folder_ / "game-2.rec") << HEAD << "6\n";
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    // With the folder read-only, the damaged game.rec is passed over in silence and left as it is,
    // and game-2.rec is resumed. The empty path with notSaved says the game will not be saved,
    // because the lock file could not be opened.
    const ChosenSave chosen = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    EXPECT_TRUE(chosen.path.empty());
    ASSERT_TRUE(chosen.resumed.has_value());
    EXPECT_EQ(keyScriptText(chosen.resumed->keys), "6");
    EXPECT_EQ(chosen.notSaved.rfind("cannot open " + (folder_ / "saves.lock").string(), 0), 0U)
        << chosen.notSaved;
    EXPECT_EQ(fileText(save()), HEAD + "\x01\n6\n");
    EXPECT_EQ(fileText(folder_ / "game-2.rec"), HEAD + "6\n");
    EXPECT_EQ(err_.str(), "");
    EXPECT_TRUE(filings.empty());
}

TEST_F(SavedGameTest, SavesAreTakenInTheOrderOfTheirNamesAndEachByOneStartAlone) {
    std::ofstream(folder_ / "game-2.rec", std::ios::binary) << HEAD << "2\n";
    std::ofstream(folder_ / "game-10.rec", std::ios::binary) << HEAD << "1\n0\n";
    std::ofstream(save(), std::ios::binary) << HEAD << "1\n";
    std::ofstream(folder_ / "game-02.rec", std::ios::binary) << "not a save's name";
    // Each ChosenSave keeps its lock while alive, so every call passes over the saves already
    // held.
    ChosenSave first = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ChosenSave second = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ChosenSave third = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    ChosenSave fourth = chooseSave(folder_, SaveUse::Resume, fakeArchive(), err_);
    EXPECT_EQ(first.path, save());
    EXPECT_EQ(second.path, folder_ / "game-2.rec");
    // Numbers order the saves, not text, so game-10 comes after game-2. game-02.rec, with its
    // leading zero, is no save's name and is left alone.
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
    // Save 1 has no number in its name; every other number is written plainly after game-.
    EXPECT_EQ(saveName(1), "game.rec");
    EXPECT_EQ(saveName(2), "game-2.rec");
    EXPECT_EQ(saveName(31), "game-31.rec");
    for (const int number : {1, 2, 9, 10, 31, 999999}) {
        EXPECT_EQ(saveNumber(saveName(number)), number);
    }
    // Each number has one spelling, so game-1.rec, a leading zero, a missing or non-digit number,
    // extra text, another letter case and an eight-digit number are all refused.
    for (const char* name : {"game-1.rec", "game-02.rec", "game-.rec", "game-x.rec", "game.rec~",
                             "game.rec.damaged-2026-12-17T00-37-22Z", "games", "game-99999999.rec",
                             "Game.rec", "game-2.rec.lock"}) {
        EXPECT_EQ(saveNumber(name), std::nullopt) << name;
    }
}

} // namespace
