// marrowdeep-headless: plays a game without a window from a seed and a key
// script, and prints the last frame.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "frame_output.h"
#include "headless_game.h"
#include "key_script.h"
#include "runner_options.h"

namespace {

constexpr int EXIT_BAD_ARGUMENTS = 2;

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
        HeadlessGame game(options.seed);
        for (const KeyEvent& key : script.keys) {
            game.press(key);
        }
        std::cout << (options.format == FrameFormat::Json ? frameJson() : frameText());
    } catch (const std::exception& error) {
        std::cerr << "marrowdeep-headless: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
