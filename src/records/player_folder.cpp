/*
 * Picks the folder for the player's files from XDG_DATA_HOME or HOME and creates it when it is
 * missing. playerFolderFor makes the choice and playerFolder feeds it the environment, so the
 * choice can be tested with any values.
 */
#include "records/player_folder.h"

#include <cstdlib>
#include <system_error>

namespace {

constexpr char GAME_FOLDER[] = "marrowdeep";

[[nodiscard]] bool given(const char* value) {
    return value != nullptr && value[0] != '\0';
}

} // namespace

std::filesystem::path playerFolderFor(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is passed over in favour of HOME, not joined onto the working
    // folder.
    if (given(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / GAME_FOLDER;
    }
    if (given(home)) {
        return std::filesystem::path(home) / ".local" / "share" / GAME_FOLDER;
    }
    return {};
}

std::filesystem::path playerFolder() {
    return playerFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string makePlayerFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return {};
    }
    if (std::filesystem::exists(folder, error)) {
        return "cannot make the folder " + folder.string() + ": a file of that name is there";
    }
    // Parent folders are made with default permissions. Only the last folder is set to owner_all,
    // rwx for the player alone, and only when this call created it; create_directory gives false
    // when the folder already exists.
    std::filesystem::create_directories(folder.parent_path(), error);
    if (!error && std::filesystem::create_directory(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
    if (error) {
        return "cannot make the folder " + folder.string() + ": " + error.message();
    }
    return {};
}
