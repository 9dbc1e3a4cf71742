/*
 * Gives each test its own temporary folder, named from its suite, its name and the process id, and
 * removes it afterwards. Small helpers locate files of the source tree and read or write a whole
 * file in binary mode.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

ScratchFolder::ScratchFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("marrowdeep_") + test->test_suite_name() + "_" + test->name() +
                       "_" + std::to_string(getpid());
    // Parameterised test names contain '/', which would make nested folders, so each '/' becomes
    // '_'.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    path_ = std::filesystem::temp_directory_path() / name;
    // A folder of the same name left by an earlier run is removed first, so the test always starts
    // empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path sourceFile(const std::string& fromRoot) {
    const char* root = std::getenv("MARROWDEEP_SOURCE_DIR");
    // Without MARROWDEEP_SOURCE_DIR, the path is taken relative to the working directory.
    return std::filesystem::path(root != nullptr ? root : ".") / fromRoot;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}
