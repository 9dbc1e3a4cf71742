#include "records/saved_game.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

#include "core/rules_version.h"
#include "core/utc_time.h"
#include "records/own_file.h"
#include "records/player_folder.h"

namespace {

constexpr std::string_view SAVE_STEM = "game";
constexpr std::string_view SAVE_EXTENSION = ".rec";
// Held while a start looks through the saves, so that two starts at once
// take turns.
constexpr char FOLDER_LOCK[] = "saves.lock";
// Added to the name of a save abandoned by --new until it is filed.
constexpr char ABANDONED[] = ".abandoned";

[[nodiscard]] bool isAbandonedName(const std::string& name) {
    const std::size_t at = name.find(ABANDONED);
    return at != std::string::npos && saveNumber(name.substr(0, at)).has_value();
}

// The saves, in the order of their names, after those abandoned whose
// filing failed: they are filed first.
[[nodiscard]] std::vector<std::filesystem::path> savesIn(const std::filesystem::path& folder) {
    std::vector<std::pair<int, std::filesystem::path>> numbered;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (const std::optional<int> number = saveNumber(name)) {
            numbered.emplace_back(*number, entry.path());
        } else if (isAbandonedName(name)) {
            numbered.emplace_back(0, entry.path());
        }
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::filesystem::path> saves;
    for (auto& [number, path] : numbered) {
        saves.push_back(std::move(path));
    }
    return saves;
}

void moveAside(const std::filesystem::path& path, const std::string& fault, std::ostream& err,
               std::string_view kept = "the saved game is damaged and kept as") {
    std::string why;
    const std::filesystem::path aside = setAside(path, "damaged", why);
    if (aside.empty()) {
        err << "marrowdeep: " << fault << "; the saved game cannot be moved aside (" << why
            << ") and stays as it is" << std::endl;
    } else {
        err << "marrowdeep: " << fault << "; " << kept << " " << aside.string() << std::endl;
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
        return {"", error.what(), ""};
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

// Whether the save's game is over, learnt by the catch-up when there is
// one (caughtUp then says whether it played); as hasEndedSafely otherwise.
[[nodiscard]] std::optional<bool> endedSafely(const std::filesystem::path& save,
                                              const RecordingFile& recording,
                                              const SaveCatchUp& catchUp,
                                              const SaveArchive& archive, std::string& why,
                                              bool& caughtUp) {
    if (!catchUp) {
        return hasEndedSafely(save, archive, why);
    }
    try {
        const bool ended = catchUp(recording);
        caughtUp = !ended;
        return ended;
    } catch (const std::exception& error) {
        why = error.what();
        return std::nullopt;
    }
}

// Says on err what went wrong in a filing: nothing moved, or moved with
// something left undone. True when the save is no longer where it was.
bool reportFiling(const FiledSave& filed, const std::filesystem::path& save, std::ostream& err) {
    if (!filed.notes.empty()) {
        err << "marrowdeep: " << filed.notes << std::endl;
    }
    if (filed.error.empty()) {
        return true;
    }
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
    return reportFiling(fileSafely(folder, save, reason, archive), save, err);
}

// The save read through the lock held on it, so that what is read is the
// file locked.
[[nodiscard]] RecordingFile readSave(const std::filesystem::path& path, const FileLock& lock,
                                     bool& empty) {
    std::string bytes;
    std::string why;
    if (!readWhole(lock.descriptor(), LARGEST_RECORDING_BYTES, bytes, why)) {
        RecordingFile failed;
        failed.error = "cannot read " + path.string() + ": " + why;
        return failed;
    }
    empty = bytes.empty();
    RecordingFile recording = parseRecording(bytes, path.string());
    // A header alone: the window closed before the first key.
    empty = empty || (recording.ok() && recording.warning.empty() && recording.keys.empty());
    if (!recording.warning.empty() && recording.wholeBytes < bytes.size()) {
        recording.tail = bytes.substr(static_cast<std::size_t>(recording.wholeBytes));
    }
    return recording;
}

// The damaged end of a save about to be cut off, kept beside it; what to
// add to the warning.
[[nodiscard]] std::string keepTail(const std::filesystem::path& save, const std::string& tail) {
    std::string stamp = utcTimeText(utcNow());
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    const std::filesystem::path kept = save.string() + ".end-" + stamp;
    const OwnFileOpen opened = openOwnFile(kept, O_WRONLY | O_CREAT | O_EXCL);
    if (!opened.file.open() || !writeAll(opened.file.descriptor(), tail)) {
        return "; the " + std::to_string(tail.size()) + " bytes after them cannot be kept (" +
               (opened.error.empty() ? std::strerror(errno) : opened.error) + ")";
    }
    return "; the " + std::to_string(tail.size()) + " bytes after them are kept in " +
           kept.string();
}

// Makes the first save name not taken, locked; false (why in notSaved) when
// none can be made.
bool makeNewSave(const std::filesystem::path& folder, ChosenSave& chosen) {
    for (int number = 1;; ++number) {
        const std::filesystem::path path = folder / saveName(number);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error)) ||
            std::filesystem::exists(
                std::filesystem::symlink_status(path.string() + ABANDONED, error))) {
            continue;
        }
        if (chosen.lock.lock(path, O_WRONLY | O_CREAT | O_EXCL, FileLock::Wait::No) !=
            FileLock::Result::Held) {
            chosen.notSaved = chosen.lock.error();
            return false;
        }
        chosen.path = path;
        return true;
    }
}

// --new: the save is first renamed to say it is abandoned, so that a filing
// that fails never leaves it where the next plain start would resume it.
// Where the abandoned game was filed; nothing while it waits to be filed.
std::optional<std::string> abandon(const std::filesystem::path& folder,
                                   const std::filesystem::path& path, const SaveArchive& archive,
                                   std::ostream& err) {
    std::filesystem::path abandoned = path.string() + ABANDONED;
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(abandoned, error));
         ++copy) {
        abandoned = path.string() + ABANDONED + "-" + std::to_string(copy);
    }
    std::filesystem::rename(path, abandoned, error);
    if (error) {
        err << "marrowdeep: cannot file the saved game " << path.string()
            << " as abandoned: " << error.message() << "; it stays as it is" << std::endl;
        return std::nullopt;
    }
    const FiledSave filed = fileSafely(folder, abandoned, SaveFiling::Abandoned, archive);
    if (!reportFiling(filed, abandoned, err)) {
        return std::nullopt;
    }
    return filed.filedRecording;
}

} // namespace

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
    const int number = std::stoi(std::string(middle.substr(1)));
    return number >= 2 ? std::optional<int>(number) : std::nullopt;
}

ChosenSave chooseSave(const std::filesystem::path& folder, SaveUse use, const SaveArchive& archive,
                      std::ostream& err, const SaveCatchUp& catchUp) {
    ChosenSave chosen;
    if (folder.empty()) {
        chosen.notSaved = "there is no folder for it: neither XDG_DATA_HOME nor HOME is set";
        return chosen;
    }
    chosen.notSaved = makePlayerFolder(folder);
    if (!chosen.notSaved.empty()) {
        return chosen;
    }
    const std::filesystem::path lockPath = folder / FOLDER_LOCK;
    if (const std::string kind = strangeKind(lockPath); !kind.empty()) {
        moveAside(lockPath, lockPath.string() + " is " + kind, err, "it is moved aside as");
    }
    FileLock folderLock;
    bool readOnly = false;
    if (folderLock.lock(lockPath, O_RDWR | O_CREAT, FileLock::Wait::Yes) !=
        FileLock::Result::Held) {
        chosen.notSaved = folderLock.error();
        // A folder the player may only read: its saves are read, never changed.
        readOnly = ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
        if (!readOnly) {
            return chosen;
        }
    }
    // A file left empty by a start that went no further: nothing in it to
    // keep, so a new game may be saved there.
    std::filesystem::path empty;
    FileLock emptyLock;
    for (const std::filesystem::path& path : savesIn(folder)) {
        const bool abandoned = !saveNumber(path.filename().string());
        if (const std::string kind = strangeKind(path); !kind.empty()) {
            if (!readOnly) {
                moveAside(path, path.string() + " is " + kind + ", not a saved game", err,
                          "it is moved aside as");
            }
            continue;
        }
        FileLock lock;
        const FileLock::Result locked = lock.lock(path, O_RDONLY, FileLock::Wait::No);
        if (locked == FileLock::Result::Busy) {
            chosen.besideAnother = true;
            continue;
        }
        if (locked == FileLock::Result::Failed) {
            if (!readOnly) {
                moveAside(path, lock.error(), err);
            }
            continue;
        }
        bool isEmpty = false;
        RecordingFile recording = readSave(path, lock, isEmpty);
        if (isEmpty) {
            if (empty.empty() && !readOnly && !abandoned) {
                empty = path;
                emptyLock = std::move(lock);
            } else if (abandoned && !readOnly) {
                std::error_code ignored;
                std::filesystem::remove(path, ignored);
            }
            continue;
        }
        if (!recording.ok()) {
            if (!readOnly) {
                moveAside(path, recording.error, err);
            }
            continue;
        }
        if (readOnly) {
            // Nothing can be filed or moved: only an unfinished game of these
            // rules is of use.
            std::string why;
            if (use != SaveUse::Resume || abandoned || recording.rules != RULES_VERSION ||
                endedSafely(path, recording, catchUp, archive, why, chosen.caughtUp)
                    .value_or(true)) {
                continue;
            }
        } else {
            if (archive.finishFiling) {
                std::optional<FiledSave> finished;
                try {
                    finished = archive.finishFiling(folder, path);
                } catch (const std::exception& error) {
                    finished = FiledSave{"", error.what(), ""};
                }
                if (finished) {
                    (void)reportFiling(*finished, path, err);
                    continue;
                }
            }
            if (recording.rules != RULES_VERSION) {
                err << "marrowdeep: " << path.string() << " was saved under other rules ("
                    << (recording.rules == 0 ? std::string("unnumbered")
                                             : "version " + std::to_string(recording.rules))
                    << "; these are version " << RULES_VERSION
                    << "), so it is filed as unfinished and not played on" << std::endl;
                (void)file(folder, path, SaveFiling::OtherRules, archive, err);
                continue;
            }
            if (abandoned) {
                (void)file(folder, path, SaveFiling::Abandoned, archive, err);
                continue;
            }
            std::string why;
            const std::optional<bool> ended =
                use == SaveUse::Resume
                    ? endedSafely(path, recording, catchUp, archive, why, chosen.caughtUp)
                    : hasEndedSafely(path, archive, why);
            if (!ended) {
                moveAside(path, path.string() + ": the game cannot be replayed (" + why + ")", err);
                continue;
            }
            if (*ended) {
                (void)file(folder, path, SaveFiling::Ended, archive, err);
                continue;
            }
            if (use == SaveUse::Abandon) {
                if (const std::optional<std::string> filedTo =
                        abandon(folder, path, archive, err)) {
                    chosen.abandonedSeed = recording.seed;
                    chosen.abandonedTo = *filedTo;
                }
                use = SaveUse::Keep;
                continue;
            }
        }
        if (use == SaveUse::Resume) {
            if (!recording.warning.empty()) {
                err << "marrowdeep: " << recording.warning
                    << (recording.tail.empty() || readOnly ? "" : keepTail(path, recording.tail))
                    << std::endl;
            }
            chosen.path = readOnly ? std::filesystem::path() : path;
            chosen.lock = std::move(lock);
            chosen.resumed = std::move(recording);
            if (!readOnly) {
                chosen.notSaved.clear();
            }
            return chosen;
        }
    }
    if (readOnly) {
        return chosen;
    }
    if (!empty.empty()) {
        chosen.path = empty;
        chosen.lock = std::move(emptyLock);
        return chosen;
    }
    makeNewSave(folder, chosen);
    return chosen;
}

void settleSave(const std::filesystem::path& folder, ChosenSave& save, const SaveArchive& archive,
                std::ostream& out, std::ostream& err) {
    if (save.path.empty()) {
        return;
    }
    const OwnFileOpen opened = openOwnFile(save.path, O_RDONLY);
    std::string bytes;
    std::string why;
    const bool read = opened.file.open() &&
                      readWhole(opened.file.descriptor(), LARGEST_RECORDING_BYTES, bytes, why);
    const RecordingFile recording = parseRecording(bytes, save.path.string());
    if (read && (bytes.empty() || (recording.ok() && recording.keys.empty()))) {
        // Not one key: nothing was played that could be kept.
        std::error_code ignored;
        std::filesystem::remove(save.path, ignored);
    } else if (hasEndedSafely(save.path, archive, why).value_or(false)) {
        const FiledSave filed = fileSafely(folder, save.path, SaveFiling::Ended, archive);
        if (!filed.notes.empty()) {
            err << "marrowdeep: " << filed.notes << std::endl;
        }
        if (filed.error.empty()) {
            out << "marrowdeep: the game is over and kept as " << filed.filedRecording << std::endl;
        } else {
            err << "marrowdeep: cannot file the game that ended, " << save.path.string() << ": "
                << filed.error << "; the next start files it" << std::endl;
        }
    }
    save.lock.release();
}
