/*
 * Checks how the player's folder is found and made. playerFolderFor picks it from a data-home
 * value and a home path, either of which may be unset. makePlayerFolder creates it with any
 * missing parents, returning an empty string on success and a message otherwise.
 */
#include "records/player_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(PlayerFolderTest, TheDataHomeWhenItIsAnAbsolutePathElseTheHomesOwn) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    // An absolute data home wins, with marrowdeep appended. An unset, empty or relative one falls
    // back to the home's .local/share, and with no usable value of either the answer is an empty
    // path.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/marrowdeep"},
        {nullptr, "/home/ann", "/home/ann/.local/share/marrowdeep"},
        {"", "/home/ann", "/home/ann/.local/share/marrowdeep"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/marrowdeep"},
        {"/data", nullptr, "/data/marrowdeep"},
        {nullptr, nullptr, ""},
        {"relative", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playerFolderFor(c.dataHome, c.home), fs::path(c.folder))
            << (c.dataHome ? c.dataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST(PlayerFolderTest, TheFolderIsMadeOnceReadableByThePlayerAlone) {
    const ScratchFolder folders;
    const fs::path& scratch = folders.path();
    const fs::path folder = scratch / "deep" / "data" / "marrowdeep";
    EXPECT_EQ(makePlayerFolder(folder), "");
    ASSERT_TRUE(fs::is_directory(folder));
    // Masking with perms::all compares only the permission bits: a folder it makes is open to its
    // owner alone.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // One already there is left as the player made it.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    std::ofstream(folder / "game.rec") << "kept";
    EXPECT_EQ(makePlayerFolder(folder), "");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_TRUE(fs::exists(folder / "game.rec"));

    // A plain file sits where a parent folder must go, so creation fails; rfind at 0 checks only
    // that the message begins with the path and a colon.
    const fs::path blocked = scratch / "file" / "marrowdeep";
    std::ofstream(scratch / "file") << "in the way";
    EXPECT_EQ(
        makePlayerFolder(blocked).rfind("cannot make the folder " + blocked.string() + ": ", 0),
        0U);
}

} // namespace
