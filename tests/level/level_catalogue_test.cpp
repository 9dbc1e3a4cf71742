/*
 * Compares the level catalogue built from the fixed seed range with the committed golden text.
 * When they differ, the test names the first differing line and the "seed" header of the level it
 * belongs to, then points to the renewal tool.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "level/level_catalogue.h"
#include "support/scenario.h"
#include "support/scratch_folder.h"

namespace {

constexpr char CATALOGUE_PATH[] = "tests/level/data/level_catalogue.txt";
constexpr char REGENERATE[] =
    "if the change is intended, renew the goldens with tools/renew-goldens (see DEVELOPERS.md, "
    "\"Goldens\")";

std::string committedCatalogue() {
    const std::filesystem::path path = sourceFile(CATALOGUE_PATH);
    std::string text = fileText(path);
    // Empty text is taken as a failed read, so the cause is reported before the comparison fails
    // on the first line.
    if (text.empty()) {
        ADD_FAILURE() << "cannot read " << path.string();
    }
    return text;
}

// Any change to level building or to the order of its draws shows here.
TEST(LevelCatalogue, SeedsStillGenerateTheCommittedLevels) {
    resetGlobalsForTest();
    const std::string expected = committedCatalogue();
    const std::string actual = levelCatalogue(CATALOGUE_FIRST_SEED, CATALOGUE_LAST_SEED);
    if (expected == actual) {
        return;
    }
    // Name the first level that differs instead of printing them all.
    std::istringstream want(expected);
    std::istringstream got(actual);
    std::string wantLine;
    std::string gotLine;
    std::string level;
    // Walks both texts a line at a time and stops only when both run out. A text that ends early
    // counts as a difference, and its missing line shows as empty.
    for (int line = 1;; ++line) {
        const bool moreWanted = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        if (!moreWanted && !moreGot) {
            break;
        }
        // Keeps the last generated line starting with "seed ", so the failure names the level that
        // holds the differing line.
        if (gotLine.rfind("seed ", 0) == 0) {
            level = gotLine;
        }
        if (!moreWanted || !moreGot || wantLine != gotLine) {
            FAIL() << "line " << line << " (" << level << ")\n  committed: " << wantLine
                   << "\n  generated: " << gotLine << "\n"
                   << REGENERATE;
        }
    }
    // Reached when every line matches but the strings still differ, for example "a\n" against "a":
    // getline gives the line "a" for both.
    FAIL() << "the catalogues differ; " << REGENERATE;
}

} // namespace
