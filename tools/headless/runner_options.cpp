/*
 * Turns the runner's arguments into RunnerOptions: readOptionTable gets the arguments and two
 * tables, OPTIONS, whose readers store a value and return an error text (empty when it is
 * accepted), and FLAGS, which name the bool field each flag sets. parseRunnerOptions then checks
 * the combinations that no single reader can see.
 */
#include "runner_options.h"

#include <array>

#include "core/option_table.h"
#include "core/seed_text.h"
#include "core/seekable_replay.h"

namespace {

std::string readSeed(const std::string& value, RunnerOptions& options) {
    // The seed is stored even when parsing fails, but the error returned makes the whole parse
    // fail.
    options.seed = parseSeed(value);
    if (!options.seed) {
        return seedOptionError(value);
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
    // Nine digits at most keep the running count under one billion, so it fits even a 32-bit long;
    // "100000001" gets past this but fails the range check below. An empty value, a sign or any
    // other character is refused, and leading zeros are accepted ("007" is 7).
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
    // fuzzCount changes only when the whole value is accepted.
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

// option, reader of its value
constexpr auto OPTIONS = std::to_array<ValueOption<RunnerOptions>>({
    {"--seed", readSeed},
    {"--keys", readKeys},
    {"--format", readFormat},
    {"--fuzz", readFuzzCount},
    {"--replay", readReplay},
    {"--record", readRecord},
    {"--at", readAtOption<RunnerOptions>},
});

// option without a value, the field it sets
constexpr auto FLAGS = std::to_array<FlagOption<RunnerOptions>>({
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
    // When the table reading fails, the combination checks below are skipped and that error
    // stands.
    parsed.error = readOptionTable<RunnerOptions>(arguments, OPTIONS, FLAGS, parsed.options);
    if (!parsed.ok()) {
        return parsed;
    }
    const bool replay = !parsed.options.replayFile.empty();
    // Each failing check overwrites the error, so when several fail, the last one's message is the
    // one reported.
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
