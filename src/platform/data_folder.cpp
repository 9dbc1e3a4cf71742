/*
 * Finds the folder whose Data holds the font bitmap and points the font and icon paths there.
 * builtInDataPlaces gathers the build's installed folder, its path from the executable, and the
 * running executable's folder; withDataFrom tries the working directory, then those places in
 * order. When none holds the font, the config stays as given and its font records every Data
 * folder tried, for the error to name.
 */
#include "platform/data_folder.h"

#include <algorithm>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

// The build gives both; a build without them looks beside the executable.
#ifndef MARROWDEEP_INSTALLED_DATA
#define MARROWDEEP_INSTALLED_DATA ""
#endif
#ifndef MARROWDEEP_DATA_FROM_EXECUTABLE
#define MARROWDEEP_DATA_FROM_EXECUTABLE ""
#endif

namespace {

std::filesystem::path executableFolder() {
#ifdef _WIN32
    std::vector<wchar_t> name(MAX_PATH);
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // A length equal to the buffer's size means the path was cut short, so the folder counts as
    // unknown.
    if (length == 0 || length == name.size()) {
        return {};
    }
    return std::filesystem::path(std::wstring(name.data(), length)).parent_path();
#else
    std::error_code error;
    // Where /proc/self/exe cannot be read, the empty path makes withDataFrom skip both
    // executable-based places.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
#endif
}

// Any filesystem error counts as absent; the error_code overload reports instead of throwing.
bool holds(const std::filesystem::path& folder, const std::string& file) {
    std::error_code error;
    return std::filesystem::exists(folder / file, error);
}

} // namespace

DataPlaces builtInDataPlaces() {
    return {.installed = MARROWDEEP_INSTALLED_DATA,
            .executableFolder = executableFolder(),
            .fromExecutable = MARROWDEEP_DATA_FROM_EXECUTABLE};
}

DisplayConfig withDataFrom(const DisplayConfig& config, const DataPlaces& places) {
    const std::string& font = config.font.bitmapFile;
    // The font path is relative, so this checks the working directory; success returns config
    // unchanged.
    if (holds(".", font)) {
        return config;
    }
    std::vector<std::filesystem::path> folders;
    if (!places.installed.empty()) {
        folders.push_back(places.installed);
    }
    if (!places.executableFolder.empty()) {
        if (!places.fromExecutable.empty()) {
            // lexically_normal folds "..", so bin/../share becomes share, matching how the search
            // list is compared later.
            folders.push_back((places.executableFolder / places.fromExecutable).lexically_normal());
        }
        folders.push_back(places.executableFolder);
    }
    for (const std::filesystem::path& folder : folders) {
        if (holds(folder, font)) {
            DisplayConfig moved = config;
            moved.font.bitmapFile = (folder / font).string();
            // The icon moves with the font without being checked.
            moved.iconFile = (folder / config.iconFile).string();
            return moved;
        }
    }
    // The player is told every Data folder looked in, each once.
    DisplayConfig unmoved = config;
    std::vector<std::string>& searched = unmoved.font.foldersSearched;
    // The font's parent, such as "Data", is appended to each folder to name the places searched.
    const std::filesystem::path dataFolder = std::filesystem::path(font).parent_path();
    std::error_code error;
    const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    // A failed current_path gives an empty path, which lists the relative Data folder itself.
    folders.insert(folders.begin(), error ? std::filesystem::path() : workingDirectory);
    for (const std::filesystem::path& folder : folders) {
        const std::string place = (folder / dataFolder).lexically_normal().string();
        // Entries already listed, or folders normalizing to the same place, appear once.
        if (std::find(searched.begin(), searched.end(), place) == searched.end()) {
            searched.push_back(place);
        }
    }
    return unmoved;
}
