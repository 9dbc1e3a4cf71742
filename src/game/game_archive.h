#pragma once
// Finished and abandoned games filed in the player's folder, and the list of
// them. (A stand-in on this branch: the archive's own lands beside it.)

#include <filesystem>
#include <string>

enum class FilingReason { Ended, Abandoned, OtherRules };
struct FilingResult {
    std::string filedRecording;
    // Empty on success.
    std::string error;
};

// Files the recording at savePath into playerFolder/games/: replays it (not
// for OtherRules) to learn how it went, moves it under a name that sorts by
// date and names the seed, writes the account beside it, appends the history
// line. Never deletes the recording. Resets the process-wide records before
// and after replaying.
[[nodiscard]] FilingResult fileGame(const std::filesystem::path& playerFolder,
                                    const std::filesystem::path& savePath, FilingReason reason);
// True when replaying the recording ends on GAME OVER or THE END.
[[nodiscard]] bool recordingHasEnded(const std::filesystem::path& savePath);
// What `marrowdeep --history` prints.
[[nodiscard]] std::string historyText(const std::filesystem::path& playerFolder);
