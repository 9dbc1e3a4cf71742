/*
 * Checks where withDataFrom finds the game's data. It is given a display configuration and the
 * candidate places: the working directory, an installed folder, a folder reached from the
 * executable's folder by a relative path, and the executable's folder itself. The first place
 * whose Data folder holds tiles_ascii.bmp supplies both font and icon. When none holds it, the
 * working directory is used and every folder looked in is listed. The fixture rebuilds the folder
 * tree between cases with layOut and restores the working directory afterwards.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/entry.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A player's machine in a scratch folder: a working directory, an installed
// data folder, and an executable in prefix/games whose data folder is
// prefix/share/games/marrowdeep.
class DataFolderTest : public ::testing::Test {
protected:
    // The working directory is kept so TearDown can put it back, since layOut moves it into the
    // scratch folder.
    void SetUp() override {
        previous_ = fs::current_path();
        layOut();
    }
    // Empty folders again, the working directory among them.
    void layOut() const {
        // Steps out of root_ first, so the working directory is never inside the folders about to
        // be removed.
        fs::current_path(root_.parent_path());
        fs::remove_all(root_);
        for (const char* folder :
             {"work", "installed", "prefix/games", "prefix/share/games/marrowdeep"}) {
            fs::create_directories(root_ / folder);
        }
        fs::current_path(root_ / "work");
    }
    void TearDown() override { fs::current_path(previous_); }

    [[nodiscard]] DataPlaces places() const {
        return {.installed = root_ / "installed",
                .executableFolder = root_ / "prefix/games",
                .fromExecutable = "../share/games/marrowdeep"};
    }
    void putFont(const std::string& folder) const {
        fs::create_directories(root_ / folder / "Data");
        // Only the file's presence matters to the search, as the test with a folder in its place
        // shows, so any content will do.
        std::ofstream(root_ / folder / "Data/tiles_ascii.bmp") << "font";
    }
    [[nodiscard]] std::string in(const std::string& folder, const std::string& file) const {
        return (root_ / folder / file).string();
    }

    fs::path previous_;
    const ScratchFolder scratch_;
    // Initialised from scratch_, which must therefore stay declared before it.
    const fs::path root_ = scratch_.path();
};

TEST_F(DataFolderTest, TheFirstPlaceHoldingTheFontGivesBothFontAndIcon) {
    struct Case {
        std::vector<std::string> holdingTheFont;
        std::string expectedFolder; // "." for the working directory
    };
    // Each case drops the front place of the one before, so the expected folder is the first in
    // search order still holding the font. With none holding it, the working directory is still
    // the answer.
    const Case cases[] = {
        {{"work", "installed", "prefix/share/games/marrowdeep", "prefix/games"}, "."},
        {{"installed", "prefix/share/games/marrowdeep", "prefix/games"}, "installed"},
        {{"prefix/share/games/marrowdeep", "prefix/games"}, "prefix/share/games/marrowdeep"},
        {{"prefix/games"}, "prefix/games"},
        {{}, "."},
    };
    for (const Case& c : cases) {
        layOut();
        for (const std::string& folder : c.holdingTheFont) {
            putFont(folder);
        }
        const DisplayConfig config = withDataFrom(builtInDisplayConfig(), places());
        // A font in the working directory is named by the relative "Data/..." path, while the
        // others come as full paths under root_.
        const bool here = c.expectedFolder == ".";
        EXPECT_EQ(config.font.bitmapFile,
                  here ? "Data/tiles_ascii.bmp" : in(c.expectedFolder, "Data/tiles_ascii.bmp"))
            << c.expectedFolder;
        EXPECT_EQ(config.iconFile,
                  here ? "Data/icon32.bmp" : in(c.expectedFolder, "Data/icon32.bmp"))
            << c.expectedFolder;
    }
}

TEST_F(DataFolderTest, ABrokenFontInTheWorkingDirectoryIsStillTheOneUsed) {
    fs::create_directories("Data/tiles_ascii.bmp"); // a folder where the file should be
    putFont("installed");
    EXPECT_EQ(withDataFrom(builtInDisplayConfig(), places()).font.bitmapFile,
              "Data/tiles_ascii.bmp");
}

TEST_F(DataFolderTest, AWorkingDirectoryWithoutTheFontIsPassedOver) {
    // An icon alone does not make the working directory the place: only the font decides.
    fs::create_directories("Data");
    std::ofstream("Data/icon32.bmp") << "icon";
    putFont("installed");
    EXPECT_EQ(withDataFrom(builtInDisplayConfig(), places()).font.bitmapFile,
              in("installed", "Data/tiles_ascii.bmp"));
}

TEST_F(DataFolderTest, PlacesTheBuildCannotNameAreSkipped) {
    putFont("prefix/games");
    // With no places named, only the working directory remains, so its relative path comes back
    // even though prefix/games holds the font.
    EXPECT_EQ(withDataFrom(builtInDisplayConfig(), {}).font.bitmapFile, "Data/tiles_ascii.bmp");
    DataPlaces onlyTheExecutable = places();
    // Cleared paths are skipped, leaving the executable's folder as the only place besides the
    // working directory.
    onlyTheExecutable.installed.clear();
    onlyTheExecutable.fromExecutable.clear();
    EXPECT_EQ(withDataFrom(builtInDisplayConfig(), onlyTheExecutable).font.bitmapFile,
              in("prefix/games", "Data/tiles_ascii.bmp"));
}

// A player whose font is nowhere learns where the game looked, in the order
// it looked; a font found leaves nothing to tell.
TEST_F(DataFolderTest, WhenNoPlaceHoldsTheFontEveryFolderLookedInIsNamedOnceInOrder) {
    const fs::path work = fs::current_path();
    EXPECT_EQ(withDataFrom(builtInDisplayConfig(), places()).font.foldersSearched,
              (std::vector<std::string>{(work / "Data").string(), in("installed", "Data"),
                                        in("prefix/share/games/marrowdeep", "Data"),
                                        in("prefix/games", "Data")}));

    // Run from the executable's own folder: that folder is looked in once.
    fs::current_path(root_ / "prefix/games");
    DataPlaces noInstall = places();
    noInstall.installed.clear();
    // Here the working directory is the executable's folder, so it is listed once and first. The
    // cleared installed folder is not listed at all.
    EXPECT_EQ(withDataFrom(builtInDisplayConfig(), noInstall).font.foldersSearched,
              (std::vector<std::string>{in("prefix/games", "Data"),
                                        in("prefix/share/games/marrowdeep", "Data")}));

    // A font found in the first or the second place leaves the list of folders searched empty.
    for (const char* holder : {"work", "installed"}) {
        layOut();
        putFont(holder);
        EXPECT_TRUE(withDataFrom(builtInDisplayConfig(), places()).font.foldersSearched.empty())
            << holder;
    }
}

TEST(BuiltInDataPlaces, TheExecutableFolderIsWhereThisProgramIs) {
    const DataPlaces places = builtInDataPlaces();
    // The executable's folder must hold this very test program. The installed folder must be
    // absolute, and the path from the executable must stay relative to be joined to that folder.
    EXPECT_TRUE(fs::exists(places.executableFolder / "data_folder_test"))
        << places.executableFolder;
    EXPECT_TRUE(places.installed.is_absolute()) << places.installed;
    EXPECT_TRUE(places.fromExecutable.is_relative()) << places.fromExecutable;
}

} // namespace
