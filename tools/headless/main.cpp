// marrowdeep-headless: plays a game without a window from a seed or a
// recording and a key script (then random keys, then the automatic player,
// when asked), and prints the last frame. The last line on standard error
// sums the run up.

#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/frame_output.h"
#include "core/key_script.h"
#include "core/random.h"
#include "game/invariants.h"
#include "headless_game.h"
#include "play_run.h"
#include "records/recording.h"
#include "runner_options.h"

namespace {

constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_VIOLATION = 3;

class Run {
public:
    // replayed holds the keys of --replay; recording, when given, receives
    // every key pressed.
    Run(const RunnerOptions& options, const std::vector<KeyEvent>& replayed,
        RecordingWriter* recording)
        : options_(options), replayed_(replayed), recording_(recording), game_(options.seed) {
        afterUpdate();
    }

    // The recording's keys first, then the script and what the options ask.
    void play(const std::vector<KeyEvent>& script) {
        if (!violations_.empty()) {
            return;
        }
        const std::function<bool()> afterKey = [this] {
            if (options_.printKeys) {
                pressed_.push_back(lastKey());
            }
            if (recording_ != nullptr) {
                recording_->write(lastKey());
            }
            afterUpdate();
            return violations_.empty();
        };
        if (!pressKeys(game_, replayed_, afterKey)) {
            return;
        }
        playRun(game_, options_, script, afterKey);
    }

    // The frame (or its hashes), the messages and the keys as asked; then the
    // violation, if any, and the summary on standard error.
    int finish() const {
        if (options_.frameHashes) {
            for (const std::uint64_t hash : hashes_) {
                std::cout << hashText(hash) << '\n';
            }
        } else {
            std::cout << (options_.format == FrameFormat::Json ? frameJson() : frameText());
        }
        if (options_.messages) {
            for (const std::string& message : game_.messages()) {
                std::cout << message << '\n';
            }
        }
        if (options_.printKeys) {
            std::cout << keyScriptText(pressed_) << '\n';
        }
        for (const std::string& violation : violations_) {
            std::cerr << "marrowdeep-headless: after key " << game_.keysPressed() << ": "
                      << violation << '\n';
        }
        std::cerr << game_.summaryJson() << '\n';
        return violations_.empty() ? 0 : EXIT_VIOLATION;
    }

    // Writing the recording failed on the way (a full disk); empty if not.
    [[nodiscard]] std::string recordingError() const {
        return recording_ != nullptr ? recording_->error() : std::string();
    }

private:
    [[nodiscard]] KeyEvent lastKey() const { return game_.lastKey(); }

    void afterUpdate() {
        if (options_.frameHashes) {
            hashes_.push_back(frameHash());
        }
        if (options_.check) {
            violations_ = checkInvariants(game_.dungeon());
        }
    }

    const RunnerOptions& options_;
    const std::vector<KeyEvent>& replayed_;
    RecordingWriter* recording_;
    HeadlessGame game_;
    std::vector<KeyEvent> pressed_;
    std::vector<std::uint64_t> hashes_;
    std::vector<std::string> violations_;
};

// Why --record FILE must not be written, or empty: it is the recording
// replayed, or a file that is not a recording.
std::string refusedRecordFile(const RunnerOptions& options) {
    if (options.recordFile.empty()) {
        return {};
    }
    std::error_code error;
    if (!options.replayFile.empty() &&
        std::filesystem::equivalent(options.replayFile, options.recordFile, error)) {
        return "--record " + options.recordFile + " is the recording replayed; record elsewhere";
    }
    if (std::filesystem::is_regular_file(options.recordFile, error) &&
        std::filesystem::file_size(options.recordFile, error) > 0 &&
        !looksLikeRecording(options.recordFile)) {
        return "--record " + options.recordFile + " is not a recording; it is left as it is";
    }
    return {};
}

int badArguments(const std::string& reason) {
    std::cerr << "marrowdeep-headless: " << reason << '\n' << RUNNER_USAGE << '\n';
    return EXIT_BAD_ARGUMENTS;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseRunnerOptions(arguments);
    if (!parsed.ok()) {
        return badArguments(parsed.error);
    }
    RunnerOptions options = parsed.options;
    if (options.help) {
        std::cout << RUNNER_USAGE << '\n';
        return 0;
    }
    // Every key is checked before the game starts.
    const KeyScript script = parseKeyScript(options.keys);
    if (!script.ok()) {
        std::cerr << "marrowdeep-headless: " << script.error << '\n';
        return EXIT_BAD_ARGUMENTS;
    }
    // Read once, so that a pipe serves as well as a file.
    RecordingFile replayed;
    if (!options.replayFile.empty()) {
        replayed = readRecordingFile(options.replayFile);
        if (!replayed.opened) {
            return badArguments(replayed.error);
        }
        if (!replayed.ok()) {
            std::cerr << "marrowdeep-headless: " << replayed.error << '\n';
            return EXIT_BAD_ARGUMENTS;
        }
        if (const std::string refusal = otherRulesRefusal(options.replayFile, replayed.rules);
            !refusal.empty()) {
            std::cerr << "marrowdeep-headless: " << refusal << '\n';
            return EXIT_BAD_ARGUMENTS;
        }
        if (!replayed.warning.empty()) {
            std::cerr << "marrowdeep-headless: " << replayed.warning << '\n';
        }
        options.seed = replayed.seed;
        if (options.at && *options.at < replayed.keys.size()) {
            replayed.keys.resize(*options.at);
        }
    }
    const std::string refusal = refusedRecordFile(options);
    if (!refusal.empty()) {
        return badArguments(refusal);
    }
    // A recording needs the seed itself, so the clock is read here rather
    // than by the generator.
    options.seed = options.seed.value_or(clockSeed());
    std::optional<RecordingWriter> recording;
    if (!options.recordFile.empty()) {
        recording.emplace(options.recordFile, RecordingStart{*options.seed, utcNow()});
        if (!recording->ok()) {
            return badArguments(recording->error());
        }
    }
    try {
        Run run(options, replayed.keys, recording ? &*recording : nullptr);
        run.play(script.keys);
        // Before the summary, which stays the last line.
        const std::string recordingError = run.recordingError();
        if (!recordingError.empty()) {
            std::cerr << "marrowdeep-headless: " << recordingError << '\n';
        }
        const int exitCode = run.finish();
        return recordingError.empty() ? exitCode : 1;
    } catch (const std::exception& error) {
        std::cerr << "marrowdeep-headless: " << error.what() << '\n';
        return 1;
    }
}
