#include "game/game_archive.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/rules_version.h"
#include "core/utc_time.h"
#include "game/game_account.h"
#include "game/recording_replay.h"
#include "records/own_file.h"
#include "records/past_games_file.h"
#include "records/past_games_table.h"
#include "records/recording.h"

namespace {

namespace fs = std::filesystem;

constexpr char GAMES_FOLDER[] = "games";
constexpr char RESCUED[] = "rescued the grandchildren";
constexpr char ABANDONED[] = "abandoned";
constexpr char STOPS_EARLY[] = "the recording stops before the game ends";
constexpr char OTHER_RULES[] = "played under other rules, so it cannot be replayed here";

// What the tests' seam makes the step fail with, or 0.
[[nodiscard]] int injectedFault(FilingStep step) {
    return filingFaults() ? filingFaults()(step) : 0;
}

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

[[nodiscard]] bool taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

[[nodiscard]] std::string failure(const std::string& what, const fs::path& path, int number) {
    return what + " " + path.string() + ": " + std::strerror(number);
}

// The bytes of a regular file of ours, or none.
[[nodiscard]] std::optional<std::string> ownBytes(const fs::path& path) {
    const OwnFileOpen opened = openOwnFile(path, O_RDONLY);
    std::string bytes;
    std::string why;
    if (!opened.file.open() ||
        !readWhole(opened.file.descriptor(), LARGEST_RECORDING_BYTES, bytes, why)) {
        return std::nullopt;
    }
    return bytes;
}

// The names a game of this stem may be filed under, in order: stem, stem-2,
// ... up to the first whose recording and account are both free.
template <class Each>
fs::path eachFiledName(const fs::path& games, const std::string& stem, Each each) {
    for (int copy = 1;; ++copy) {
        const std::string name = copy == 1 ? stem : stem + "-" + std::to_string(copy);
        const fs::path recording = games / (name + ".rec");
        if (!taken(recording) && !taken(games / (name + ".txt"))) {
            return recording;
        }
        if (each(recording)) {
            return recording;
        }
    }
}

// Where in games/ the save was filed by a filing that stopped before its
// end: the same file, or a copy of it; empty when it is not there.
[[nodiscard]] fs::path filedCopy(const fs::path& games, const std::string& stem,
                                 const fs::path& save) {
    const std::optional<std::string> saved = ownBytes(save);
    if (!saved) {
        return {};
    }
    fs::path found;
    (void)eachFiledName(games, stem, [&](const fs::path& recording) {
        std::error_code error;
        if (fs::is_regular_file(fs::symlink_status(recording, error)) &&
            (fs::equivalent(recording, save, error) || ownBytes(recording) == saved)) {
            found = recording;
            return true;
        }
        return false;
    });
    return found;
}

// Copies from to a new file to, synced; where a hard link is refused.
[[nodiscard]] std::string copyNew(const fs::path& from, const fs::path& to) {
    if (const int fault = injectedFault(FilingStep::CopyRecording)) {
        return failure("cannot copy to", to, fault);
    }
    const std::optional<std::string> bytes = ownBytes(from);
    if (!bytes) {
        return "cannot read " + from.string();
    }
    const OwnFileOpen opened = openOwnFile(to, O_WRONLY | O_CREAT | O_EXCL);
    if (!opened.file.open()) {
        return opened.error;
    }
    if (!writeAll(opened.file.descriptor(), *bytes) || ::fsync(opened.file.descriptor()) != 0) {
        return failure("cannot write", to, errno);
    }
    return {};
}

// Gives from a second name, to, which must be free: a hard link, or where
// links are refused (another disk, a file system without them) a copy made
// under a name of its own and then linked. Empty, or why not.
[[nodiscard]] std::string linkNew(const fs::path& from, const fs::path& to) {
    const int fault = injectedFault(FilingStep::ClaimName);
    if (fault == 0 && ::link(from.c_str(), to.c_str()) == 0) {
        return {};
    }
    const int why = fault != 0 ? fault : errno;
    if (why == EEXIST || (why != EXDEV && why != EPERM && why != ENOTSUP && why != EMLINK)) {
        return failure("cannot link to", to, why);
    }
    fs::path part = to;
    part += ".part";
    std::error_code ignored;
    fs::remove(part, ignored); // one a filing killed half way left
    std::string error = copyNew(from, part);
    if (error.empty() && ::link(part.c_str(), to.c_str()) != 0) {
        error = failure("cannot link to", to, errno);
    }
    fs::remove(part, ignored);
    return error;
}

// Moves the save under the first free name of stem; empty on failure, with
// why in error.
[[nodiscard]] fs::path claimName(const fs::path& save, const fs::path& games,
                                 const std::string& stem, std::string& error) {
    for (;;) {
        const fs::path to = eachFiledName(games, stem, [](const fs::path&) { return false; });
        error = linkNew(save, to);
        if (error.empty()) {
            return to;
        }
        if (!taken(to)) {
            return {};
        }
        error.clear(); // taken since we looked
    }
}

// Writes the account whole or not at all: to a name of its own first, on
// the disk, then linked to its name, which must be free.
[[nodiscard]] std::string writeAccount(const fs::path& path, const std::string& text) {
    fs::path part = path;
    part += ".part";
    std::error_code ignored;
    fs::remove(part, ignored);
    std::string error;
    if (const int fault = injectedFault(FilingStep::WriteAccount)) {
        error = failure("cannot write", path, fault);
    } else if (OwnFileOpen opened = openOwnFile(part, O_WRONLY | O_CREAT | O_EXCL);
               !opened.file.open()) {
        error = opened.error;
    } else if (!writeAll(opened.file.descriptor(), text) ||
               ::fsync(opened.file.descriptor()) != 0 || ::link(part.c_str(), path.c_str()) != 0) {
        error = failure("cannot write", path, errno);
    }
    fs::remove(part, ignored);
    return error;
}

void addError(std::string& errors, const std::string& error) {
    if (!error.empty()) {
        errors += (errors.empty() ? "" : "; ") + error;
    }
}

[[nodiscard]] bool inHistory(const fs::path& historyFile, const std::string& recording) {
    const PastGamesRead read = readPastGames(historyFile);
    return std::any_of(read.games.begin(), read.games.end(),
                       [&recording](const PastGame& game) { return game.recording == recording; });
}

// What the account and the history line say: false with why in error when
// the game cannot be replayed.
[[nodiscard]] bool learnFacts(const fs::path& savePath, FilingReason reason, AccountFacts& facts,
                              std::string& error) {
    if (reason == FilingReason::OtherRules) {
        facts.outcome = GameOutcome::Unfinished;
        facts.end = OTHER_RULES;
        return true;
    }
    ReplayedGame replayed = replayRecording(savePath);
    if (!replayed.played) {
        error = replayed.error;
        return false;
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
        facts.outcome =
            reason == FilingReason::Abandoned ? GameOutcome::Abandoned : GameOutcome::Unfinished;
        facts.end = reason == FilingReason::Abandoned ? ABANDONED : STOPS_EARLY;
        break;
    }
    return true;
}

} // namespace

std::function<int(FilingStep)>& filingFaults() {
    static std::function<int(FilingStep)> faults;
    return faults;
}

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
    const std::string when = facts.started.empty() ? facts.ended : facts.started;
    const std::string stem = filedStem(when, facts.seed);

    const fs::path games = playerFolder / GAMES_FOLDER;
    std::error_code made;
    fs::create_directories(games, made);
    if (made) {
        result.error = "cannot make " + games.string() + ": " + made.message();
        return result;
    }
    // The steps in this order, each on the disk before the next, so that
    // wherever a filing stops the save is still there, and the next start
    // finds it in games/ and goes on from that step.
    fs::path filed = filedCopy(games, stem, savePath);
    bool learnt = false;
    if (filed.empty()) {
        if (!learnFacts(savePath, reason, facts, result.error)) {
            return result;
        }
        learnt = true;
        filed = claimName(savePath, games, stem, result.error);
        if (filed.empty()) {
            return result;
        }
    }
    result.filedRecording = filed.string();
    facts.recording = filed.filename().string();
    const std::string historyName = std::string(GAMES_FOLDER) + "/" + facts.recording;
    const fs::path historyFile = playerFolder / HISTORY_FILE_NAME;

    const fs::path account = fs::path(filed).replace_extension(".txt");
    const bool accountDone = fs::is_regular_file(fs::symlink_status(account, made));
    const bool historyDone = learnt ? false : inHistory(historyFile, historyName);
    if ((!accountDone || !historyDone) && !learnt &&
        !learnFacts(savePath, reason, facts, result.error)) {
        return result;
    }
    if (!accountDone) {
        if (taken(account)) {
            std::string ignored;
            (void)setAside(account, "not-ours", ignored);
        }
        addError(result.error, writeAccount(account, accountText(facts)));
    }
    if (!historyDone && result.error.empty()) {
        const PastGame game{
            .date = when,
            .seed = facts.seed,
            .outcome = facts.outcome,
            .level = facts.summary ? std::optional<long>(facts.summary->level) : std::nullopt,
            .turns = facts.summary ? std::optional<long>(facts.summary->turns) : std::nullopt,
            .decline = facts.summary ? std::optional<long>(facts.summary->decline) : std::nullopt,
            .end = facts.end,
            .recording = historyName};
        if (const int fault = injectedFault(FilingStep::AppendHistory)) {
            result.error = failure("cannot write", historyFile, fault);
        } else {
            const std::string kind = strangeKind(historyFile);
            std::string asideError;
            const fs::path aside =
                kind.empty() ? fs::path() : setAside(historyFile, "not-ours", asideError);
            addError(result.error, appendPastGame(historyFile, game));
            if (!aside.empty()) {
                addError(result.error, historyFile.string() + " was " + kind + ", moved aside as " +
                                           aside.string() + "; the history begins again");
                // Said, but no reason to stop: the game is filed.
                result.notes = std::move(result.error);
                result.error.clear();
            }
        }
    }
    if (result.error.empty()) {
        if (const int fault = injectedFault(FilingStep::SyncFolders)) {
            result.error = failure("cannot sync", games, fault);
        } else {
            addError(result.error, syncFolder(games));
            addError(result.error, syncFolder(playerFolder));
        }
    }
    if (!result.error.empty()) {
        addError(result.error, "the next start finishes the filing");
        return result;
    }
    // Last: until now the save tells the next start that a filing is under way.
    const int fault = injectedFault(FilingStep::RemoveSave);
    if (fault != 0 || ::unlink(savePath.c_str()) != 0) {
        result.error = "filed " + filed.string() + " but " +
                       failure("cannot remove", savePath, fault != 0 ? fault : errno) +
                       "; it is not played on, and the next start removes it";
        return result;
    }
    addError(result.error, syncFolder(playerFolder));
    return result;
}

std::optional<FilingResult> finishFiling(const fs::path& playerFolder, const fs::path& savePath) {
    const RecordingHeader header = readRecordingHeader(savePath);
    if (!header.error.empty()) {
        return std::nullopt;
    }
    const std::string when = header.started.empty() ? modifiedTime(savePath) : header.started;
    if (filedCopy(playerFolder / GAMES_FOLDER, filedStem(when, header.seed), savePath).empty()) {
        return std::nullopt;
    }
    // The reason is not written down; what the save is tells it again.
    const RecordingFile recording = readRecordingFile(savePath.string());
    const FilingReason reason =
        recording.rules != RULES_VERSION ? FilingReason::OtherRules
        : savePath.filename().string().find(".abandoned") != std::string::npos
            ? FilingReason::Abandoned
            : FilingReason::Ended;
    return fileGame(playerFolder, savePath, reason);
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
    std::vector<bool> gone;
    for (const PastGame& game : read.games) {
        std::error_code error;
        gone.push_back(
            !fs::is_regular_file(fs::symlink_status(playerFolder / game.recording, error)));
    }
    return pastGamesTable(read.games, playerFolder.string(), gone);
}
