/*
 * Parses the command line in two passes. A shared option table reads each value option through its
 * reader and sets flags directly, then conflict rejects combinations that cannot go together. Each
 * reader stores its value before checking it and returns one error line or empty.
 * parseProgramOptions skips the conflict check when the table pass has already reported an error.
 */
#include "app/program_options.h"

#include <array>

#include "core/option_table.h"
#include "core/seed_text.h"
#include "core/seekable_replay.h"

namespace {

std::string readSeed(const std::string& value, ProgramOptions& options) {
    // An empty seed means the text was not accepted, and the error line comes from
    // seedOptionError.
    options.seed = parseSeed(value);
    if (!options.seed) {
        return seedOptionError(value);
    }
    return {};
}

std::string readRecord(const std::string& value, ProgramOptions& options) {
    options.recordFile = value;
    // The name is stored even when empty; only the returned message marks it wrong.
    return value.empty() ? "--record needs a file name" : std::string();
}

std::string readReplay(const std::string& value, ProgramOptions& options) {
    options.replayFile = value;
    return value.empty() ? "--replay needs a file name" : std::string();
}

// option, reader of its value
constexpr auto OPTIONS = std::to_array<ValueOption<ProgramOptions>>({
    {"--seed", readSeed},
    {"--record", readRecord},
    {"--replay", readReplay},
    {"--at", readAtOption<ProgramOptions>},
});

// option without a value, the field it sets
constexpr auto FLAGS = std::to_array<FlagOption<ProgramOptions>>({
    {"--help", &ProgramOptions::help},
    {"-h", &ProgramOptions::help},
    {"--version", &ProgramOptions::version},
    {"--new", &ProgramOptions::newGame},
    {"--history", &ProgramOptions::history},
    {"--daily", &ProgramOptions::daily},
});

[[nodiscard]] std::string conflict(const ProgramOptions& options) {
    // --history excludes every other game option, so it is checked first.
    if (options.history && (options.seed || options.newGame || !options.recordFile.empty() ||
                            !options.replayFile.empty() || options.at || options.daily)) {
        return "--history only lists the past games; leave out the other options";
    }
    if (options.daily && options.seed) {
        return "--daily plays the seed of the day; leave out --seed";
    }
    // Without --replay only --at is at fault, and the later checks do not apply. For example,
    // --seed 5 --record f passes with an empty result.
    if (options.replayFile.empty()) {
        return options.at ? "--at opens a replay at a key; it needs --replay FILE" : "";
    }
    if (options.daily) {
        return "--replay plays the recording's own seed; leave out --daily";
    }
    if (options.newGame) {
        return "--replay only shows a recording; leave out --new";
    }
    if (options.seed) {
        return "--replay plays the recording's own seed; leave out --seed";
    }
    if (!options.recordFile.empty()) {
        return "--replay already plays a recording; leave out --record";
    }
    return {};
}

} // namespace

ParsedProgramOptions parseProgramOptions(const std::vector<std::string>& arguments) {
    ParsedProgramOptions parsed;
    parsed.error = readOptionTable<ProgramOptions>(arguments, OPTIONS, FLAGS, parsed.options);
    // A table error is returned as it is, without a conflict check, so only one message is shown.
    if (!parsed.ok()) {
        return parsed;
    }
    parsed.error = conflict(parsed.options);
    return parsed;
}
