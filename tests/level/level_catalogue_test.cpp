#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scenario.h"
#include "level/level_catalogue.h"

namespace {

constexpr char CATALOGUE_PATH[] = "tests/level/data/level_catalogue.txt";
constexpr char REGENERATE[] =
    "if the change is intended, renew the goldens with tools/renew-goldens (see DEVELOPERS.md, "
    "\"Goldens\")";

std::string committedCatalogue() {
    const char* sourceDir = std::getenv("MARROWDEEP_SOURCE_DIR");
    const std::string path =
        sourceDir != nullptr ? std::string(sourceDir) + "/" + CATALOGUE_PATH : CATALOGUE_PATH;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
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
    for (int line = 1;; ++line) {
        const bool moreWanted = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        if (!moreWanted && !moreGot) {
            break;
        }
        if (gotLine.rfind("seed ", 0) == 0) {
            level = gotLine;
        }
        if (!moreWanted || !moreGot || wantLine != gotLine) {
            FAIL() << "line " << line << " (" << level << ")\n  committed: " << wantLine
                   << "\n  generated: " << gotLine << "\n"
                   << REGENERATE;
        }
    }
    FAIL() << "the catalogues differ; " << REGENERATE;
}

} // namespace
