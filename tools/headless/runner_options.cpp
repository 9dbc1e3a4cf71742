#include "runner_options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/seed_text.h"
#include "core/seekable_replay.h"

namespace {

// Reads one option's value into options; answers an error text or nothing.
using ValueReader = std::string (*)(const std::string& value, RunnerOptions& options);

std::string readSeed(const std::string& value, RunnerOptions& options) {
    options.seed = parseSeed(value);
    if (!options.seed) {
        return "--seed needs a number from 0 to 4294967295, not '" + value + "'";
    }
    return {};
}

std::string readKeys(const std::string& value, RunnerOptions& options) {
    options.keys = value;
    return {};
}

std::string readFormat(const std::string& value, RunnerOptions& options) {
    if (value == "text") {
        options.format = FrameFormat::Text;
    } else if (value == "json") {
        options.format = FrameFormat::Json;
    } else {
        return "--format is text or json, not '" + value + "'";
    }
    return {};
}

// Far more keys than any game needs; a typo rather than a request.
constexpr long LARGEST_FUZZ_COUNT = 100000000;

std::string readFuzzCount(const std::string& value, RunnerOptions& options) {
    const std::string error = "--fuzz needs a count from 0 to " +
                              std::to_string(LARGEST_FUZZ_COUNT) + ", not '" + value + "'";
    if (value.empty() || value.size() > 9) {
        return error;
    }
    long count = 0;
    for (const char digit : value) {
        if (digit < '0' || digit > '9') {
            return error;
        }
        count = count * 10 + (digit - '0');
    }
    if (count > LARGEST_FUZZ_COUNT) {
        return error;
    }
    options.fuzzCount = count;
    return {};
}

std::string readReplay(const std::string& value, RunnerOptions& options) {
    options.replayFile = value;
    return {};
}

std::string readRecord(const std::string& value, RunnerOptions& options) {
    options.recordFile = value;
    return {};
}

std::string readAt(const std::string& value, RunnerOptions& options) {
    if (value == "end") {
        options.at = LAST_FRAME;
        return {};
    }
    const std::optional<std::uint32_t> keys = parseSeed(value);
    if (!keys) {
        return "--at needs a count of keys or 'end', not '" + value + "'";
    }
    options.at = *keys;
    return {};
}

struct OptionRow {
    std::string_view name;
    ValueReader read;
};

// option, reader of its value
constexpr auto OPTIONS = std::to_array<OptionRow>({
    {"--seed", readSeed},
    {"--keys", readKeys},
    {"--format", readFormat},
    {"--fuzz", readFuzzCount},
    {"--replay", readReplay},
    {"--record", readRecord},
    {"--at", readAt},
});

struct FlagRow {
    std::string_view name;
    bool RunnerOptions::*flag;
};

// option without a value, the field it sets
constexpr auto FLAGS = std::to_array<FlagRow>({
    {"--bot", &RunnerOptions::bot},
    {"--check", &RunnerOptions::check},
    {"--messages", &RunnerOptions::messages},
    {"--frame-hashes", &RunnerOptions::frameHashes},
    {"--print-keys", &RunnerOptions::printKeys},
    {"--help", &RunnerOptions::help},
    {"-h", &RunnerOptions::help},
});

} // namespace

ParsedOptions parseRunnerOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const auto flag = std::find_if(FLAGS.begin(), FLAGS.end(), [&argument](const FlagRow& row) {
            return row.name == argument;
        });
        if (flag != FLAGS.end()) {
            parsed.options.*(flag->flag) = true;
            continue;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& option : OPTIONS) {
            if (option.name == argument) {
                row = &option;
            }
        }
        if (row == nullptr) {
            parsed.error = "unknown argument '" + argument + "'";
            return parsed;
        }
        if (index + 1 >= arguments.size()) {
            parsed.error = argument + " needs a value";
            return parsed;
        }
        ++index;
        parsed.error = row->read(arguments[index], parsed.options);
        if (!parsed.ok()) {
            return parsed;
        }
    }
    const bool replay = !parsed.options.replayFile.empty();
    if (replay && parsed.options.seed) {
        parsed.error = "--replay plays the recording's own seed; leave out --seed";
    }
    if (parsed.options.at && !replay) {
        parsed.error = "--at cuts a recording short; it needs --replay FILE";
    }
    // The fuzz keys come from the seed; a clock seed could never be replayed.
    if (parsed.options.fuzzCount > 0 && !parsed.options.seed && !replay) {
        parsed.error = "--fuzz needs --seed (or --replay)";
    }
    return parsed;
}
