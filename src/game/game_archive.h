#pragma once
// Finished and abandoned games filed in the player's folder: each recording
// moved into games/ with its account beside it and a line in the history
// file; and the history as `marrowdeep --history` prints it.
//
//   PLAYER_FOLDER/history.txt                      one line a game (core/past_game.h)
//   PLAYER_FOLDER/games/2026-12-17-003334-seed-4242.rec   the recording
//   PLAYER_FOLDER/games/2026-12-17-003334-seed-4242.txt   its account

#include <filesystem>
#include <iostream>
#include <string>

enum class FilingReason { Ended, Abandoned, OtherRules };
struct FilingResult {
    // Where the recording is now; empty when it was not moved.
    std::string filedRecording;
    // Empty on success. A recording that was moved but whose account or
    // history line could not be written has both.
    std::string error;
};

// Files the recording at savePath into playerFolder/games/: replays it (not
// for OtherRules) to learn how it went, moves it under a name that sorts by
// date and names the seed, writes the account beside it, appends the history
// line. Never deletes the recording, never writes over a file. Resets the
// process-wide records before and after replaying; no game may be alive.
[[nodiscard]] FilingResult fileGame(const std::filesystem::path& playerFolder,
                                    const std::filesystem::path& savePath, FilingReason reason);
// True when replaying the recording ends on GAME OVER or THE END.
[[nodiscard]] bool recordingHasEnded(const std::filesystem::path& savePath);
// What `marrowdeep --history` prints. A history line that cannot be read is
// left out, with one line on warnings naming it.
[[nodiscard]] std::string historyText(const std::filesystem::path& playerFolder,
                                      std::ostream& warnings = std::cerr);
