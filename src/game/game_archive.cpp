#include "game/game_archive.h"

#include <chrono>
#include <fstream>

#include "core/past_games_file.h"
#include "core/past_games_table.h"
#include "core/utc_time.h"
#include "game/game_account.h"
#include "game/recording_replay.h"

namespace {

namespace fs = std::filesystem;

constexpr char GAMES_FOLDER[] = "games";
constexpr char RESCUED[] = "rescued the grandchildren";
constexpr char ABANDONED[] = "abandoned";
constexpr char STOPS_EARLY[] = "the recording stops before the game ends";
constexpr char OTHER_RULES[] = "played under other rules, so it cannot be replayed here";

// When the file was last written; now when that cannot be read.
[[nodiscard]] std::string modifiedTime(const fs::path& path) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(path, error);
    if (error) {
        return utcTimeText(utcNow());
    }
    const auto since1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return utcTimeText(std::chrono::duration_cast<std::chrono::seconds>(since1970).count());
}

// 2026-12-17T00:33:34Z and seed 4242 as 2026-12-17-003334-seed-4242.
[[nodiscard]] std::string filedStem(const std::string& started, std::uint32_t seed) {
    std::string date = started.substr(0, 10) + "-";
    for (const char c : started.substr(11, 8)) {
        if (c != ':') {
            date += c;
        }
    }
    return date + "-seed-" + std::to_string(seed);
}

// Moves from to folder/STEM.rec, STEM being stem or stem-2, stem-3, ... the
// first whose recording and account are both free. A hard link claims the
// name without writing over anything; where links are refused (another
// disk), a copy that refuses an existing file does. Empty on failure, with
// why in error.
[[nodiscard]] fs::path moveUnderFreeName(const fs::path& from, const fs::path& folder,
                                         const std::string& stem, std::string& error) {
    for (int copy = 1;; ++copy) {
        const std::string name = copy == 1 ? stem : stem + "-" + std::to_string(copy);
        const fs::path to = folder / (name + ".rec");
        std::error_code taken;
        if (fs::exists(to, taken) || fs::exists(folder / (name + ".txt"), taken)) {
            continue;
        }
        std::error_code linked;
        fs::create_hard_link(from, to, linked);
        if (linked && linked != std::errc::file_exists) {
            std::error_code copied;
            fs::copy_file(from, to, fs::copy_options::none, copied);
            if (copied && copied != std::errc::file_exists) {
                error =
                    "cannot move " + from.string() + " to " + to.string() + ": " + copied.message();
                // Half a copy is ours to take back; the recording is untouched.
                std::error_code ignored;
                fs::remove(to, ignored);
                return {};
            }
            linked = copied;
        }
        if (linked) {
            continue; // taken since we looked
        }
        std::error_code removed;
        fs::remove(from, removed);
        if (removed) {
            error = "filed " + to.string() + " but cannot remove " + from.string() + ": " +
                    removed.message();
        }
        return to;
    }
}

[[nodiscard]] std::string writeAccount(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();
    return out ? std::string() : "cannot write " + path.string();
}

void addError(std::string& errors, const std::string& error) {
    if (!error.empty()) {
        errors += (errors.empty() ? "" : "; ") + error;
    }
}

} // namespace

FilingResult fileGame(const fs::path& playerFolder, const fs::path& savePath, FilingReason reason) {
    FilingResult result;
    const RecordingHeader header = readRecordingHeader(savePath);
    if (!header.error.empty()) {
        result.error = header.error;
        return result;
    }
    AccountFacts facts;
    facts.seed = header.seed;
    facts.started = header.started;
    facts.ended = modifiedTime(savePath);
    if (reason == FilingReason::OtherRules) {
        facts.outcome = GameOutcome::Unfinished;
        facts.end = OTHER_RULES;
    } else {
        ReplayedGame replayed = replayRecording(savePath);
        if (!replayed.played) {
            result.error = replayed.error;
            return result;
        }
        facts.note = replayed.error;
        facts.summary = std::move(replayed.summary);
        switch (facts.summary->end) {
        case WorldEnd::Won:
            facts.outcome = GameOutcome::Won;
            facts.end = RESCUED;
            break;
        case WorldEnd::Died:
            facts.outcome = GameOutcome::Died;
            facts.end = deathCauseText(facts.summary->death);
            break;
        case WorldEnd::Playing:
            facts.outcome = reason == FilingReason::Abandoned ? GameOutcome::Abandoned
                                                              : GameOutcome::Unfinished;
            facts.end = reason == FilingReason::Abandoned ? ABANDONED : STOPS_EARLY;
            break;
        }
    }

    const fs::path games = playerFolder / GAMES_FOLDER;
    std::error_code made;
    fs::create_directories(games, made);
    if (made) {
        result.error = "cannot make " + games.string() + ": " + made.message();
        return result;
    }
    const std::string when = facts.started.empty() ? facts.ended : facts.started;
    const fs::path filed =
        moveUnderFreeName(savePath, games, filedStem(when, facts.seed), result.error);
    if (filed.empty()) {
        return result;
    }
    result.filedRecording = filed.string();
    facts.recording = filed.filename().string();

    addError(result.error,
             writeAccount(fs::path(filed).replace_extension(".txt"), accountText(facts)));
    const PastGame game{
        .date = when,
        .seed = facts.seed,
        .outcome = facts.outcome,
        .level = facts.summary ? std::optional<long>(facts.summary->level) : std::nullopt,
        .turns = facts.summary ? std::optional<long>(facts.summary->turns) : std::nullopt,
        .decline = facts.summary ? std::optional<long>(facts.summary->decline) : std::nullopt,
        .end = facts.end,
        .recording = std::string(GAMES_FOLDER) + "/" + facts.recording};
    addError(result.error, appendPastGame(playerFolder / HISTORY_FILE_NAME, game));
    return result;
}

bool recordingHasEnded(const fs::path& savePath) {
    return replayRecording(savePath).over;
}

std::string historyText(const fs::path& playerFolder, std::ostream& warnings) {
    PastGamesRead read = readPastGames(playerFolder / HISTORY_FILE_NAME);
    for (const std::string& warning : read.warnings) {
        warnings << "marrowdeep: " << warning << '\n';
    }
    sortBestFirst(read.games);
    return pastGamesTable(read.games, playerFolder.string());
}
