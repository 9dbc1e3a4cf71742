// marrowdeep-headless: plays a game without a window from a seed and a key
// script (then random keys, then the automatic player, when asked), and
// prints the last frame. The last line on standard error sums the run up.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "game/invariants.h"
#include "frame_output.h"
#include "headless_game.h"
#include "key_script.h"
#include "play_run.h"
#include "runner_options.h"

namespace {

constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_VIOLATION = 3;

class Run {
public:
    explicit Run(const RunnerOptions& options) : options_(options), game_(options.seed) {
        afterUpdate();
    }

    void play(const std::vector<KeyEvent>& script) {
        if (!violations_.empty()) {
            return;
        }
        playRun(game_, options_, script, [this] {
            if (options_.printKeys) {
                pressed_.push_back(lastKey());
            }
            afterUpdate();
            return violations_.empty();
        });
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
    HeadlessGame game_;
    std::vector<KeyEvent> pressed_;
    std::vector<std::uint64_t> hashes_;
    std::vector<std::string> violations_;
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseRunnerOptions(arguments);
    if (!parsed.ok()) {
        std::cerr << "marrowdeep-headless: " << parsed.error << '\n' << RUNNER_USAGE << '\n';
        return EXIT_BAD_ARGUMENTS;
    }
    const RunnerOptions& options = parsed.options;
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
    try {
        Run run(options);
        run.play(script.keys);
        return run.finish();
    } catch (const std::exception& error) {
        std::cerr << "marrowdeep-headless: " << error.what() << '\n';
        return 1;
    }
}
