/*
 * Chooses the save file a start of the game writes to and settles it when the game stops.
 * chooseSave waits for a folder-wide lock, then walks the numbered saves in number order: it skips
 * saves another start holds, renames unreadable ones aside, files those saved under other rules or
 * already over through the archive, and either abandons or resumes the first unfinished one.
 * Failing that, it takes the first empty file or creates the next free name. The chosen save's
 * lock travels in ChosenSave from chooseSave to settleSave, which removes an empty save or files
 * an ended one and then releases it. Archive calls are caught here, so their exceptions become
 * messages on err.
 */
#include "platform/saved_game.h"

#include <fcntl.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <vector>

#include "core/rules_version.h"
#include "core/utc_time.h"
#include "platform/player_folder.h"

namespace {

// saveName(1) is "game.rec" and saveName(3) is "game-3.rec".
constexpr std::string_view SAVE_STEM = "game";
constexpr std::string_view SAVE_EXTENSION = ".rec";
// Held while a start looks through the saves, so that two starts at once
// take turns.
constexpr char FOLDER_LOCK[] = "saves.lock";

// Lists the folder's entries whose names parse as save numbers, sorted by number. With this order
// "game-10.rec" comes after "game-2.rec", which plain name order would not give. When the folder
// cannot be read, the error_code overload gives an empty loop and so no saves.
[[nodiscard]] std::vector<std::filesystem::path> savesIn(const std::filesystem::path& folder) {
    std::vector<std::pair<int, std::filesystem::path>> numbered;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (const std::optional<int> number = saveNumber(entry.path().filename().string())) {
            numbered.emplace_back(*number, entry.path());
        }
    }
    // Numbers cannot repeat, because each number has exactly one accepted name, so the sort is
    // decided by the number alone.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::filesystem::path> saves;
    for (auto& [number, path] : numbered) {
        saves.push_back(std::move(path));
    }
    return saves;
}

// A name beside path that says why it was put aside and when, not yet taken.
[[nodiscard]] std::filesystem::path asideName(const std::filesystem::path& path) {
    // Colons from the time text become dashes, so the name carries no colons.
    std::string stamp = utcTimeText(utcNow());
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    const std::string stem = path.string() + ".damaged-" + stamp;
    std::filesystem::path aside = stem;
    std::error_code error;
    // Tries the bare stem first, then adds "-2", "-3" and so on until nothing occupies the name.
    // symlink_status lets a dangling link count as taken.
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error));
         ++copy) {
        aside = stem + "-" + std::to_string(copy);
    }
    return aside;
}

// Renames the save out of the scan so the next start does not meet it again. When the rename
// fails, the file stays and only the message says so.
void moveAside(const std::filesystem::path& path, const std::string& fault, std::ostream& err) {
    const std::filesystem::path aside = asideName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        err << "marrowdeep: " << fault << "; the saved game cannot be moved aside ("
            << error.message() << ") and stays as it is" << std::endl;
    } else {
        err << "marrowdeep: " << fault << "; the saved game is damaged and kept as "
            << aside.string() << std::endl;
    }
}

// The archive replays games, and a game that fails (runs out of memory) must
// not stop the start: what it answers then is a refusal with the reason.
[[nodiscard]] FiledSave fileSafely(const std::filesystem::path& folder,
                                   const std::filesystem::path& save, SaveFiling reason,
                                   const SaveArchive& archive) {
    try {
        return archive.file(folder, save, reason);
    } catch (const std::exception& error) {
        // An empty filedRecording together with the error text reads in reportFiling as "nothing
        // moved".
        return {"", error.what()};
    }
}

// Whether the save's game is over; none, with the reason in why, when it
// cannot be replayed.
[[nodiscard]] std::optional<bool> hasEndedSafely(const std::filesystem::path& save,
                                                 const SaveArchive& archive, std::string& why) {
    try {
        return archive.hasEnded(save);
    } catch (const std::exception& error) {
        why = error.what();
        return std::nullopt;
    }
}

// Says on err what went wrong in a filing: nothing moved, or moved with
// something left undone. True when the save is no longer where it was.
bool reportFiling(const FiledSave& filed, const std::filesystem::path& save, std::ostream& err) {
    // No error means the archive filed the save completely.
    if (filed.error.empty()) {
        return true;
    }
    // An error with a recording name means the save did move, but some later step of the filing
    // failed.
    if (filed.filedRecording.empty()) {
        err << "marrowdeep: cannot file the saved game " << save.string() << ": " << filed.error
            << "; it stays as it is" << std::endl;
        return false;
    }
    err << "marrowdeep: the saved game " << save.string() << " is kept as " << filed.filedRecording
        << ", but " << filed.error << std::endl;
    return true;
}

bool file(const std::filesystem::path& folder, const std::filesystem::path& save, SaveFiling reason,
          const SaveArchive& archive, std::ostream& err) {
    // True when the save is gone from its place, so callers know the name is free.
    return reportFiling(fileSafely(folder, save, reason, archive), save, err);
}

// A symlink never counts, even one pointing at an empty file, because symlink_status does not
// follow it. A failed size read leaves error set and also counts as not empty.
[[nodiscard]] bool isEmptyFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) &&
           std::filesystem::file_size(path, error) == 0 && !error;
}

// Makes the first save name not taken, locked; false (why in notSaved) when
// none can be made.
bool makeNewSave(const std::filesystem::path& folder, ChosenSave& chosen) {
    // Counts up from 1 and takes the first number whose name nothing occupies, filling gaps left
    // by filed saves.
    for (int number = 1;; ++number) {
        const std::filesystem::path path = folder / saveName(number);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            continue;
        }
        // O_EXCL makes the create fail rather than reuse a file that appeared after the exists
        // check. Wait::No turns a held file into a failure instead of a wait.
        if (chosen.lock.lock(path, O_WRONLY | O_CREAT | O_EXCL, FileLock::Wait::No) !=
            FileLock::Result::Held) {
            chosen.notSaved = chosen.lock.error();
            return false;
        }
        chosen.path = path;
        return true;
    }
}

} // namespace

// Number 1 has no suffix. The other numbers get "-N" before the extension.
std::string saveName(int number) {
    // Appended: GCC 12 took "-" + string for an overlapping copy in Release.
    std::string name(SAVE_STEM);
    if (number > 1) {
        name += '-';
        name += std::to_string(number);
    }
    name += SAVE_EXTENSION;
    return name;
}

// Inverts saveName. "game.rec" gives 1 and "game-12.rec" gives 12. "game-1.rec" and "game-01.rec"
// give none, because 1 is only ever written without a suffix and leading zeros are refused.
std::optional<int> saveNumber(const std::string& name) {
    if (!name.starts_with(SAVE_STEM) || !name.ends_with(SAVE_EXTENSION)) {
        return std::nullopt;
    }
    const std::string_view middle = std::string_view(name).substr(
        SAVE_STEM.size(), name.size() - SAVE_STEM.size() - SAVE_EXTENSION.size());
    if (middle.empty()) {
        return 1;
    }
    // "-N" with N from 2, no leading zero, short enough to be an int.
    if (middle.size() < 2 || middle.size() > 7 || middle[0] != '-' || middle[1] == '0' ||
        !std::all_of(middle.begin() + 1, middle.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // At most six digits follow the dash, so stoi cannot overflow here.
    const int number = std::stoi(std::string(middle.substr(1)));
    return number >= 2 ? std::optional<int>(number) : std::nullopt;
}

ChosenSave chooseSave(const std::filesystem::path& folder, SaveUse use, const SaveArchive& archive,
                      std::ostream& err) {
    ChosenSave chosen;
    // An empty folder is how the caller signals that no data folder could be derived.
    if (folder.empty()) {
        chosen.notSaved = "there is no folder for it: neither XDG_DATA_HOME nor HOME is set";
        return chosen;
    }
    // makePlayerFolder answers with error text, which is empty on success.
    chosen.notSaved = makePlayerFolder(folder);
    if (!chosen.notSaved.empty()) {
        return chosen;
    }
    FileLock folderLock;
    // Wait::Yes blocks until any other start has finished its scan, so two starts never pick the
    // same save.
    if (folderLock.lock(folder / FOLDER_LOCK, O_RDWR | O_CREAT, FileLock::Wait::Yes) !=
        FileLock::Result::Held) {
        chosen.notSaved = folderLock.error();
        return chosen;
    }
    // A file left empty by a start that went no further: nothing in it to
    // keep, so a new game may be saved there.
    std::filesystem::path empty;
    FileLock emptyLock;
    // Number order makes the lowest-numbered unfinished save the one that is abandoned or resumed.
    for (const std::filesystem::path& path : savesIn(folder)) {
        FileLock lock;
        const FileLock::Result locked = lock.lock(path, O_RDONLY, FileLock::Wait::No);
        // Another running start owns this save. It is left untouched, and besideAnother tells the
        // caller.
        if (locked == FileLock::Result::Busy) {
            chosen.besideAnother = true;
            continue;
        }
        // A save that cannot even be opened is moved aside with the lock's error as the reason.
        if (locked == FileLock::Result::Failed) {
            moveAside(path, lock.error(), err);
            continue;
        }
        // Only the first empty file is kept, together with its lock. Later empty files are passed
        // over.
        if (isEmptyFile(path)) {
            if (empty.empty()) {
                empty = path;
                emptyLock = std::move(lock);
            }
            continue;
        }
        RecordingFile recording = readRecordingFile(path.string());
        if (!recording.ok()) {
            moveAside(path, recording.error, err);
            continue;
        }
        // Rules number 0 is reported as "unnumbered". Such a save is filed rather than replayed
        // under the current rules.
        if (recording.rules != RULES_VERSION) {
            err << "marrowdeep: " << path.string() << " was saved under other rules ("
                << (recording.rules == 0 ? std::string("unnumbered")
                                         : "version " + std::to_string(recording.rules))
                << "; these are version " << RULES_VERSION
                << "), so it is filed as unfinished and not played on" << std::endl;
            (void)file(folder, path, SaveFiling::OtherRules, archive, err);
            continue;
        }
        std::string why;
        // Replays the recording to learn whether its game is over. A replay that throws sends the
        // save aside.
        const std::optional<bool> ended = hasEndedSafely(path, archive, why);
        if (!ended) {
            moveAside(path, path.string() + ": the game cannot be replayed (" + why + ")", err);
            continue;
        }
        if (*ended) {
            (void)file(folder, path, SaveFiling::Ended, archive, err);
            continue;
        }
        // Only the first unfinished save is abandoned. Switching use to Keep leaves every later
        // unfinished save in place. The seed and destination are recorded only when the save
        // actually left its place.
        if (use == SaveUse::Abandon) {
            const FiledSave filed = fileSafely(folder, path, SaveFiling::Abandoned, archive);
            if (reportFiling(filed, path, err)) {
                chosen.abandonedSeed = recording.seed;
                chosen.abandonedTo = filed.filedRecording;
            }
            use = SaveUse::Keep;
            continue;
        }
        // Resume returns at once with the save's lock and recording. notSaved is cleared, since
        // makePlayerFolder left it empty but later steps could not have set it. Under Keep,
        // unfinished saves are passed over and a fresh file is chosen below.
        if (use == SaveUse::Resume) {
            if (!recording.warning.empty()) {
                err << "marrowdeep: " << recording.warning << std::endl;
            }
            chosen.path = path;
            chosen.lock = std::move(lock);
            chosen.resumed = std::move(recording);
            chosen.notSaved.clear();
            return chosen;
        }
    }
    // Reuses an empty file in preference to creating a new name.
    if (!empty.empty()) {
        chosen.path = empty;
        chosen.lock = std::move(emptyLock);
        return chosen;
    }
    // On failure path stays empty and notSaved holds the reason, so the return value is not
    // needed.
    makeNewSave(folder, chosen);
    return chosen;
}

void settleSave(const std::filesystem::path& folder, ChosenSave& save, const SaveArchive& archive,
                std::ostream& out, std::ostream& err) {
    // An empty path means nothing was chosen, and so nothing is held.
    if (save.path.empty()) {
        return;
    }
    // An empty file means the game wrote nothing, so there is nothing to keep.
    if (isEmptyFile(save.path)) {
        std::error_code ignored;
        std::filesystem::remove(save.path, ignored);
    } else if (std::string why; hasEndedSafely(save.path, archive, why).value_or(false)) {
        const FiledSave filed = fileSafely(folder, save.path, SaveFiling::Ended, archive);
        if (filed.error.empty()) {
            out << "marrowdeep: the game is over and kept as " << filed.filedRecording << std::endl;
        } else {
            err << "marrowdeep: cannot file the game that ended, " << save.path.string() << ": "
                << filed.error << "; the next start files it" << std::endl;
        }
    }
    // Released last, so no other start can take the save while it is still being filed.
    save.lock.release();
}
