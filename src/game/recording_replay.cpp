#include "game/recording_replay.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "core/catching_up.h"
#include "core/console.h"
#include "core/random.h"
#include "core/run_record.h"
#include "game/game.h"
#include "game/game_end.h"
#include "records/recording.h"

namespace {

// The replay has a fresh run record of its own, with a console of its own;
// the one that was there (a window's cells, a game's tasks) comes back
// whole, however the replay ends.
class BorrowedProcess {
public:
    BorrowedProcess() : saved_(std::exchange(runRecord(), RunRecord{})) {
        allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
    }
    ~BorrowedProcess() { runRecord() = std::move(saved_); }
    BorrowedProcess(const BorrowedProcess&) = delete;
    BorrowedProcess& operator=(const BorrowedProcess&) = delete;

private:
    RunRecord saved_;
};

// Empty when file is open on path, else why not.
[[nodiscard]] std::string openRecording(const std::filesystem::path& path, std::ifstream& file) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return "cannot open " + path.string() + ": it is a folder";
    }
    file.open(path, std::ios::binary);
    if (!file.is_open()) {
        return "cannot open " + path.string() + ": " + std::strerror(errno);
    }
    return {};
}

} // namespace

RecordingHeader readRecordingHeader(const std::filesystem::path& path) {
    RecordingHeader header;
    std::ifstream file;
    header.error = openRecording(path, file);
    if (!header.error.empty()) {
        return header;
    }
    const RecordingReader reader(file);
    if (!reader.ok()) {
        header.error = path.string() + ": " + reader.error();
        return header;
    }
    header.seed = reader.seed();
    header.started = reader.started();
    return header;
}

ReplayedGame replayRecording(const std::filesystem::path& path) {
    ReplayedGame replayed;
    // The header alone tells a recording from anything else; past it, a
    // fault stops the keys and what came before is played.
    const RecordingHeader header = readRecordingHeader(path);
    if (!header.error.empty()) {
        replayed.error = header.error;
        return replayed;
    }
    const RecordingFile recording = readRecordingFile(path.string());
    replayed.played = true;
    replayed.seed = recording.seed;
    replayed.keys = static_cast<long>(recording.keys.size());
    replayed.error = recording.error.empty() ? recording.warning : recording.error;

    const BorrowedProcess borrowed;
    seedRandom(recording.seed);
    // Where the game's entry keeps the key it hands over, so does this.
    KeyEvent key{};
    auto game = std::make_unique<Game>();
    catchUp(*game, key, recording.keys);
    replayed.over = gameOver(*game);
    replayed.summary = summarizeGame(*game);
    game.reset();
    return replayed;
}
