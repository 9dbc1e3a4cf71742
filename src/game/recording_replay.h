#pragma once
// Plays a recording through a game of its own, without a window, to learn
// how it went, with a fresh run record of its own: the process's record (the
// console, and a game's tasks if one is alive) is set aside and given back
// as it was.

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/game_summary.h"

struct ReplayedGame {
    // False when the file could not be read or is no recording: nothing was
    // played, and error says why.
    bool played = false;
    std::uint32_t seed = 0;
    long keys = 0;
    // GAME OVER or THE END was on the screen after the last key.
    bool over = false;
    // When played: the fault that stopped the keys early, or the last line
    // that was cut short; empty for a sound recording. The keys before it
    // were played.
    std::string error;
    GameSummary summary;
};

struct RecordingHeader {
    std::uint32_t seed = 0;
    // When the game began (2026-12-17T00:33:34Z); empty in the first format.
    std::string started;
    // Why the header cannot be read, or empty.
    std::string error;
};
// Only the header: nothing is played.
[[nodiscard]] RecordingHeader readRecordingHeader(const std::filesystem::path& path);

[[nodiscard]] ReplayedGame replayRecording(const std::filesystem::path& path);
