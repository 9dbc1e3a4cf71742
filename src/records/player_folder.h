#pragma once
// The folder of the player's own files (the game in progress, the games
// filed): $XDG_DATA_HOME/marrowdeep, or ~/.local/share/marrowdeep when that
// variable is unset, empty or not an absolute path, as the XDG base
// directories say.

#include <filesystem>
#include <string>

// The folder for the given variables (either may be null); empty when
// neither gives one.
[[nodiscard]] std::filesystem::path playerFolderFor(const char* xdgDataHome, const char* home);
// The same from the environment.
[[nodiscard]] std::filesystem::path playerFolder();

// Makes folder, with any folder above it that is missing, readable by the
// player alone; one already there is left as it is. Answers why it cannot
// be made, or empty.
[[nodiscard]] std::string makePlayerFolder(const std::filesystem::path& folder);
