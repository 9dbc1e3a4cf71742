#pragma once
// The game in progress, kept as a recording in the player's folder
// (game.rec) and resumed at the next start. Every start takes a lock on the
// save it plays into, so a second window never writes into the first one's:
// it finds that save taken and plays a game of its own, saved beside it
// (game-2.rec), which a later start resumes in its turn. Saves that cannot
// go on are never deleted nor written over: a finished one, or one of other
// rules, is handed to the archive; a damaged one is renamed to say so, and
// so is anything but a regular file found under a save's name (a link is
// renamed itself; what it points to is never read nor written). A save
// abandoned by --new is first renamed game.rec.abandoned, which every start
// tries to file until it is filed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "records/file_lock.h"
#include "records/recording.h"

enum class SaveFiling { Ended, Abandoned, OtherRules };

struct FiledSave {
    // Where the recording went.
    std::string filedRecording;
    // Why it could not be filed; empty on success.
    std::string error;
    // Something to tell although it is filed, or empty.
    std::string notes;
};

// What the archive does with saves and past games. It lives above the
// platform, so the program on top fills this in.
struct SaveArchive {
    std::function<FiledSave(const std::filesystem::path& folder, const std::filesystem::path& save,
                            SaveFiling reason)>
        file;
    // When the save is in the archive already (a filing stopped half way):
    // finishes that filing. None when it is not; may be left unset.
    std::function<std::optional<FiledSave>(const std::filesystem::path& folder,
                                           const std::filesystem::path& save)>
        finishFiling;
    // True when the recording's game is over (GAME OVER or THE END).
    std::function<bool(const std::filesystem::path& save)> hasEnded;
    // The past games as --history prints them.
    std::function<std::string(const std::filesystem::path& folder)> history;
};

// Plays a save's keys into the game that goes on with it, before the window
// opens; true when that game is over (and then nothing of it is kept).
// Throws when the game cannot be played.
using SaveCatchUp = std::function<bool(const RecordingFile& save)>;

// What a start does with an unfinished save it is free to take.
enum class SaveUse {
    // A plain start: the first one goes on.
    Resume,
    // --new: the first one is filed as abandoned, and a new game starts.
    Abandon,
    // --seed: they stay for a later start, and a new game starts beside them.
    Keep,
};

// The save a run plays into.
struct ChosenSave {
    // Empty when the game is not saved; notSaved says why.
    std::filesystem::path path;
    std::string notSaved;
    // Held for the whole run.
    FileLock lock;
    // A game to go on with: its seed, start and keys, and where its last
    // whole line ends. None: a new game, path is an empty file made for it.
    std::optional<RecordingFile> resumed;
    // The resumed game was played by the catch-up, and stands on its last
    // key.
    bool caughtUp = false;
    // Another run holds a save, so this game is saved on its own.
    bool besideAnother = false;
    // --new: the seed of the game filed as abandoned, and where it went.
    std::optional<std::uint32_t> abandonedSeed;
    std::string abandonedTo;
};

// The name of the n-th save (1: game.rec, 2: game-2.rec, ...), and the
// reverse (none for any other name).
[[nodiscard]] std::string saveName(int number);
[[nodiscard]] std::optional<int> saveNumber(const std::string& name);

// Looks through the saves in folder (made if missing) in the order of their
// names and settles each that no other run holds: a damaged one is moved
// aside, one half filed has its filing finished, one of other rules or
// already over is filed, an unfinished one is resumed, abandoned or kept as
// use says; a save with no key is as good as none. A damaged end of a save
// resumed is cut off and kept beside it. Says on err what it moved or filed
// and why, a line each. A folder that cannot be written is only read: its
// first unfinished save is resumed, and nothing is saved (notSaved says why).
// With catchUp, a save that may be resumed is played by it rather than by
// archive.hasEnded, so that the game resumed is played once.
[[nodiscard]] ChosenSave chooseSave(const std::filesystem::path& folder, SaveUse use,
                                    const SaveArchive& archive, std::ostream& err,
                                    const SaveCatchUp& catchUp = {});

// At the end of the run: a game that is over is filed, and a save with no
// key in it (the start failed, or the window closed at once) is taken away
// again. Says on out
// where a filed game went, on err why it could not be.
void settleSave(const std::filesystem::path& folder, ChosenSave& save, const SaveArchive& archive,
                std::ostream& out, std::ostream& err);
