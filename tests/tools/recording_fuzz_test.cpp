// Recordings are the one input from strangers the game takes. Mutations of
// real recordings must each end in the reader's error, with its line, or in a
// clean replay through the game; under the sanitizers of ./test a crash, a
// leak or a hang anywhere on the way fails too.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/invariants.h"
#include "headless_game.h"
#include "play_run.h"
#include "records/recording.h"
#include "runner_options.h"

namespace {

constexpr long MUTATIONS = 100000;
// A replay stops after this many keys: the reader is what is tested, and the
// game has its own long runs.
constexpr long REPLAYED_KEYS = 8;

// The seed and keys of one run of the runner, as a recording.
[[nodiscard]] std::string recordRun(const RunnerOptions& options) {
    HeadlessGame game(options.seed);
    std::string text = recordingHeaderText({*options.seed, 1700000000});
    playRun(game, options, {}, [&game, &text] {
        text += recordingLineText(game.lastKey());
        return true;
    });
    return text;
}

// A winning game of the automatic player, a game of random keys (odd ones
// included) and the first steps of a game by hand, in that order.
[[nodiscard]] std::vector<std::string> realRecordings() {
    RunnerOptions bot;
    bot.seed = 5;
    bot.bot = true;
    RunnerOptions random;
    random.seed = 3;
    random.fuzzCount = 150;
    return {recordRun(bot), recordRun(random),
            "marrowdeep recording 1\nseed 7\n<SPACE>\n<SPACE>\n6\n6\n9\n?\n<ESC>\n2\n<SPACE>\n"};
}

// Lines of text, the last one counted whether or not it ends.
[[nodiscard]] size_t lineCount(const std::string& text) {
    size_t lines = 1;
    for (size_t end = text.find('\n'); end != std::string::npos && end + 1 < text.size();
         end = text.find('\n', end + 1)) {
        ++lines;
    }
    return lines;
}

// Where line (from 0) of text starts; past the last line, the end.
[[nodiscard]] size_t lineStart(const std::string& text, size_t line) {
    size_t start = 0;
    for (; line > 0 && start < text.size(); --line) {
        const size_t end = text.find('\n', start);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return start;
}

// Lines a player might find in a recording, good and bad.
constexpr std::string_view STRAY_LINES[] = {
    "<SPACE>",
    "<KP5>",
    "<97:225>",
    "<65535>",
    "<65536>",
    "<<",
    "<",
    ">",
    "a",
    "",
    " ",
    "<SPACE",
    "<400:256>",
    "<:5>",
    "ab",
    "seed 5",
    "marrowdeep recording 1",
    "<ESC>\r",
    "\xff",
    "<0>",
    "<-1>",
    "~",
    "<F1>",
};

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    // One to three mutations of original; names what was done into how.
    [[nodiscard]] std::string mutate(const std::string& original, std::string& how) {
        std::string text = original;
        const unsigned rounds = 1 + below(3);
        for (unsigned round = 0; round < rounds; ++round) {
            how += (round > 0 ? ", " : "") + mutateOnce(text);
        }
        return text;
    }

private:
    [[nodiscard]] unsigned below(size_t n) {
        return n == 0 ? 0 : static_cast<unsigned>(random_() % n);
    }
    [[nodiscard]] char anyByte() { return static_cast<char>(below(256)); }
    [[nodiscard]] size_t anyLine(const std::string& text) {
        return lineStart(text, below(lineCount(text)));
    }
    [[nodiscard]] size_t lineEnd(const std::string& text, size_t start) {
        const size_t end = text.find('\n', start);
        return end == std::string::npos ? text.size() : end + 1;
    }

    std::string mutateOnce(std::string& text) {
        switch (below(11)) {
        case 0:
            text.resize(below(text.size() + 1));
            return "cut";
        case 1:
            for (unsigned flips = 1 + below(4); flips > 0 && !text.empty(); --flips) {
                text[below(text.size())] ^= static_cast<char>(1U << below(8));
            }
            return "bits flipped";
        case 2:
            for (unsigned bytes = 1 + below(4); bytes > 0 && !text.empty(); --bytes) {
                text[below(text.size())] = anyByte();
            }
            return "bytes replaced";
        case 3: {
            // Mostly short, now and then a megabyte (a few hundred in all).
            std::string line(below(100) == 0 ? (1U << 20) : 1 + below(4096),
                             below(2) == 0 ? 'a' : '<');
            line.back() = '\n';
            text.insert(anyLine(text), line);
            return "a long line";
        }
        case 4: {
            std::string noise(below(2048), '\0');
            for (char& byte : noise) {
                byte = anyByte();
            }
            text = noise;
            return "binary noise";
        }
        case 5: {
            std::string garbage(below(512), '\0');
            for (char& byte : garbage) {
                byte = anyByte();
            }
            text = text.substr(0, lineStart(text, 2)) + garbage;
            return "a header over garbage";
        }
        case 6: {
            const size_t start = anyLine(text);
            text.erase(start, lineEnd(text, start) - start);
            return "a line gone";
        }
        case 7: {
            const size_t start = anyLine(text);
            text.insert(start, text.substr(start, lineEnd(text, start) - start));
            return "a line twice";
        }
        case 8: {
            const size_t start = anyLine(text);
            text.replace(start, lineEnd(text, start) - start,
                         std::string(STRAY_LINES[below(std::size(STRAY_LINES))]) + "\n");
            return "a stray line";
        }
        case 9: {
            const char* const bytes = "\r\n\0 0123456789";
            text.insert(below(text.size() + 1), 1, bytes[below(14)]);
            return "a byte more";
        }
        default:
            text.insert(below(text.size() + 1), std::to_string(random_()));
            return "digits more";
        }
    }

    std::mt19937 random_;
};

// A recording read from memory without copying it into a stream of its own.
class TextBuffer : public std::streambuf {
public:
    explicit TextBuffer(std::string& text) {
        setg(text.data(), text.data(), text.data() + text.size());
    }
};

struct Outcome {
    std::string error;
    std::string warning;
    std::uint32_t seed = 0;
    std::vector<KeyEvent> keys;
};

// Reads at most REPLAYED_KEYS keys; an error among the keys after them is
// looked for too, without keeping them.
[[nodiscard]] Outcome read(std::string& text) {
    TextBuffer buffer(text);
    std::istream in(&buffer);
    RecordingReader reader(in);
    Outcome outcome;
    while (const std::optional<KeyEvent> key = reader.next()) {
        if (static_cast<long>(outcome.keys.size()) < REPLAYED_KEYS) {
            outcome.keys.push_back(*key);
        }
    }
    outcome.error = reader.error();
    outcome.warning = reader.warning();
    outcome.seed = reader.seed();
    return outcome;
}

[[nodiscard]] std::uint64_t replayKey(const Outcome& outcome) {
    std::uint64_t hash = 1469598103934665603ULL ^ outcome.seed;
    for (const KeyEvent& key : outcome.keys) {
        hash = (hash ^ static_cast<unsigned char>(key.character)) * 1099511628211ULL;
        hash = (hash ^ static_cast<std::uint64_t>(key.keyCode)) * 1099511628211ULL;
    }
    return hash;
}

// "line N: ..." with N from 1 to one past the last line of text.
[[nodiscard]] bool namesALineOf(const std::string& error, const std::string& text) {
    if (error.rfind("line ", 0) != 0) {
        return false;
    }
    const long line = std::strtol(error.c_str() + 5, nullptr, 10);
    const long lines = static_cast<long>(lineCount(text));
    return line >= 1 && line <= lines + 1 && error.find(": ") != std::string::npos;
}

TEST(RecordingFuzzTest, EveryMutationEndsInItsErrorOrACleanReplay) {
    const std::vector<std::string> originals = realRecordings();
    long errors = 0;
    long replays = 0;
    std::unordered_set<std::uint64_t> replayed;
    for (long mutation = 0; mutation < MUTATIONS; ++mutation) {
        Mutator mutator(static_cast<std::uint32_t>(mutation));
        std::string how;
        // Nearly every clean mutation of the short game differs in the keys
        // replayed, and replays are what takes time.
        const std::string& original = originals[mutation % 8 == 0 ? 2 : mutation % 2];
        std::string text = mutator.mutate(original, how);
        const Outcome outcome = read(text);
        if (!outcome.error.empty()) {
            ++errors;
            ASSERT_TRUE(namesALineOf(outcome.error, text))
                << "mutation " << mutation << " (" << how << "): " << outcome.error;
            continue;
        }
        if (!outcome.warning.empty()) {
            ASSERT_TRUE(namesALineOf(outcome.warning, text))
                << "mutation " << mutation << " (" << how << "): " << outcome.warning;
        }
        // The same seed and keys replay the same game; once is enough.
        if (!replayed.insert(replayKey(outcome)).second) {
            continue;
        }
        ++replays;
        HeadlessGame game(outcome.seed);
        for (const KeyEvent& key : outcome.keys) {
            game.press(key);
        }
        const std::vector<std::string> violations = checkInvariants(game.dungeon());
        ASSERT_TRUE(violations.empty())
            << "mutation " << mutation << " (" << how << "): " << violations.front();
    }
    std::cout << MUTATIONS << " mutations: " << errors << " errors, " << replays
              << " distinct replays\n";
    EXPECT_GT(errors, MUTATIONS / 2);
    EXPECT_GT(replays, 100);
}

} // namespace
