#pragma once
// Finished and abandoned games filed in the player's folder: each recording
// moved into games/ with its account beside it and a line in the history
// file; and the history as `marrowdeep --history` prints it.
//
//   PLAYER_FOLDER/history.txt                      one line a game (records/past_game.h)
//   PLAYER_FOLDER/games/2026-12-17-003334-seed-4242.rec   the recording
//   PLAYER_FOLDER/games/2026-12-17-003334-seed-4242.txt   its account

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

enum class FilingReason { Ended, Abandoned, OtherRules };
struct FilingResult {
    // Where the recording is now; empty when it was not moved.
    std::string filedRecording;
    // Empty on success. A recording that was moved but whose account or
    // history line could not be written has both.
    std::string error;
    // Something the player should hear of although the game is filed.
    std::string notes;
};

// Files the recording at savePath into playerFolder/games/: replays it (not
// for OtherRules) to learn how it went, links it under a name that sorts by
// date and names the seed, writes the account beside it, appends the history
// line, and only once all that is on the disk removes the save. Never
// writes over a file, never through a symbolic link. A filing that stopped
// at any step (killed, a full disk) is found by the next filing of the same
// save, which goes on from there: each game is filed once. Resets the
// process-wide records before and after replaying; no game may be alive.
[[nodiscard]] FilingResult fileGame(const std::filesystem::path& playerFolder,
                                    const std::filesystem::path& savePath, FilingReason reason);
// When the save is in games/ already, a filing of it stopped half way: goes
// on with it. None when it is not.
[[nodiscard]] std::optional<FilingResult> finishFiling(const std::filesystem::path& playerFolder,
                                                       const std::filesystem::path& savePath);

// The steps of a filing, in order, for the tests' seam.
enum class FilingStep {
    ClaimName,
    // Only where a hard link is refused.
    CopyRecording,
    WriteAccount,
    AppendHistory,
    SyncFolders,
    RemoveSave,
};
// The tests' seam: when set, called before each step; an errno returned
// makes the step fail as if the system had answered it.
[[nodiscard]] std::function<int(FilingStep)>& filingFaults();

// True when replaying the recording ends on GAME OVER or THE END.
[[nodiscard]] bool recordingHasEnded(const std::filesystem::path& savePath);
// What `marrowdeep --history` prints. A history line that cannot be read is
// left out, with one line on warnings naming it.
[[nodiscard]] std::string historyText(const std::filesystem::path& playerFolder,
                                      std::ostream& warnings = std::cerr);
