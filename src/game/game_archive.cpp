// A stand-in until the archive lands: a filed game is moved into games/
// under its start and seed, nothing more; no account, no history yet.

#include "game/game_archive.h"

#include <system_error>

#include "core/catching_up.h"
#include "core/random.h"
#include "core/recording.h"
#include "core/task.h"
#include "game/game.h"
#include "game/process_records.h"
#include "game/turn_tasks.h"
#include "state/creature.h"

FilingResult fileGame(const std::filesystem::path& playerFolder,
                      const std::filesystem::path& savePath, FilingReason /*reason*/) {
    const RecordingFile recording = readRecordingFile(savePath.string());
    const std::string started =
        recording.started.empty() ? utcTimeText(utcNow()) : recording.started;
    const std::filesystem::path games = playerFolder / "games";
    std::error_code error;
    std::filesystem::create_directories(games, error);
    std::filesystem::path filed;
    for (int copy = 1; filed.empty() || std::filesystem::exists(filed, error); ++copy) {
        filed = games / (started + "-seed-" + std::to_string(recording.seed) +
                         (copy > 1 ? "-" + std::to_string(copy) : "") + ".rec");
    }
    std::filesystem::rename(savePath, filed, error);
    if (error) {
        return {"", "cannot move " + savePath.string() + " to " + filed.string() + ": " +
                        error.message()};
    }
    return {filed.string(), ""};
}

bool recordingHasEnded(const std::filesystem::path& savePath) {
    const RecordingFile recording = readRecordingFile(savePath.string());
    if (!recording.ok()) {
        return false;
    }
    resetProcessRecords();
    seedRandom(recording.seed);
    bool ended = false;
    {
        const SkippedFrames skipped;
        Game game;
        KeyEvent key;
        game.update(false, &key);
        for (const KeyEvent& next : recording.keys) {
            key = next;
            game.update(true, &key);
        }
        const Creature* player = game.world().player;
        ended = dynamic_cast<const TheEndTask*>(topTask()) != nullptr ||
                ((player == nullptr || player->hitPoints <= 0) && taskCount() == 0);
    }
    resetProcessRecords();
    return ended;
}

std::string historyText(const std::filesystem::path& /*playerFolder*/) {
    return "No game has been filed yet.\n";
}
