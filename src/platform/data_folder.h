#pragma once
// Where the game finds its Data folder. The working directory comes first,
// as it always has; then the data folder the install step lays out; then the
// same folder relative to the executable, so that a relocated install or an
// unpacked package works; then the executable's own folder (the build tree
// links Data there).

#include <filesystem>

#include "platform/display_state.h"

struct DataPlaces {
    std::filesystem::path installed;        // absolute; empty when the build names none
    std::filesystem::path executableFolder; // empty when it cannot be told
    std::filesystem::path fromExecutable;   // the installed folder, relative to the executable's
};

// This build's installed data folder and the running executable's folder.
[[nodiscard]] DataPlaces builtInDataPlaces();

// config with its font and icon moved into the first place whose Data holds
// the font. Unchanged when the working directory's does (a broken font there
// is still the one the player gets told about) or when no place does, so that
// the error names the file as it always has; then the font's foldersSearched
// lists each Data folder looked in, in order, the working directory's first.
[[nodiscard]] DisplayConfig withDataFrom(const DisplayConfig& config, const DataPlaces& places);
