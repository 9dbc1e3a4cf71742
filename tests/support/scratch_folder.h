#pragma once
// An empty folder of the test's own under the system's temporary folder,
// removed with everything in it when the test is done: tests never write
// where a player keeps his games.

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // Named after the running test.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file of the source tree, from its root: "tests/game/data/won_seed5.rec".
[[nodiscard]] std::filesystem::path sourceFile(const std::string& fromRoot);
// The whole of a file, or empty when it cannot be read.
[[nodiscard]] std::string fileText(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);
