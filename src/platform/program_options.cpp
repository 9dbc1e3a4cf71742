/*
 * Turns the command-line words into ProgramOptions in one pass. Each word is looked up first among
 * the flags, which set a bool field through a member pointer, and then among the options that read
 * the next word as their value. The first unknown word, missing value or bad value stops the pass
 * with a one-line error. Only once every word is read does conflict check which options go
 * together. A repeated flag sets its field again, and a repeated option keeps its last value.
 */
#include "platform/program_options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/seed_text.h"
#include "core/seekable_replay.h"

namespace {

// Reads one option's value into options; answers an error text or nothing.
using ValueReader = std::string (*)(const std::string& value, ProgramOptions& options);

// An empty answer from parseSeed both leaves seed unset and selects this error text.
std::string readSeed(const std::string& value, ProgramOptions& options) {
    options.seed = parseSeed(value);
    if (!options.seed) {
        return "--seed needs a number from 0 to 4294967295, not '" + value + "'";
    }
    return {};
}

// The name is stored before the check, so an empty value, as from --record "", still fills the
// field but reports an error.
std::string readRecord(const std::string& value, ProgramOptions& options) {
    options.recordFile = value;
    return value.empty() ? "--record needs a file name" : std::string();
}

std::string readReplay(const std::string& value, ProgramOptions& options) {
    options.replayFile = value;
    return value.empty() ? "--replay needs a file name" : std::string();
}

// The word 'end' is matched before any number and maps to LAST_FRAME; any other value must parse
// as parseSeed's unsigned 32-bit count.
std::string readAt(const std::string& value, ProgramOptions& options) {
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
    {"--record", readRecord},
    {"--replay", readReplay},
    {"--at", readAt},
});

struct FlagRow {
    std::string_view name;
    bool ProgramOptions::*flag;
};

// option without a value, the field it sets
constexpr auto FLAGS = std::to_array<FlagRow>({
    {"--help", &ProgramOptions::help},
    {"-h", &ProgramOptions::help},
    {"--version", &ProgramOptions::version},
    {"--new", &ProgramOptions::newGame},
    {"--history", &ProgramOptions::history},
    {"--daily", &ProgramOptions::daily},
});

// The checks run in a fixed order and only the first match is reported: --history --seed 5 gets
// the --history text, not a seed one. Without a replay file only --at is refused here; every check
// after that point applies only when --replay is given.
[[nodiscard]] std::string conflict(const ProgramOptions& options) {
    if (options.history && (options.seed || options.newGame || !options.recordFile.empty() ||
                            !options.replayFile.empty() || options.at || options.daily)) {
        return "--history only lists the past games; leave out the other options";
    }
    if (options.daily && options.seed) {
        return "--daily plays the seed of the day; leave out --seed";
    }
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
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const auto flag = std::find_if(FLAGS.begin(), FLAGS.end(), [&argument](const FlagRow& row) {
            return row.name == argument;
        });
        if (flag != FLAGS.end()) {
            // The member pointer names the field to set, so -h and --help set the same one.
            parsed.options.*(flag->flag) = true;
            continue;
        }
        const auto option =
            std::find_if(OPTIONS.begin(), OPTIONS.end(),
                         [&argument](const OptionRow& row) { return row.name == argument; });
        if (option == OPTIONS.end()) {
            parsed.error = "unknown argument '" + argument + "'";
            return parsed;
        }
        // A value option given as the last word, such as a trailing --seed, has nothing to read.
        if (index + 1 >= arguments.size()) {
            parsed.error = argument + " needs a value";
            return parsed;
        }
        // Stepping past the value keeps it from being looked up as an option on the next turn.
        ++index;
        parsed.error = option->read(arguments[index], parsed.options);
        if (!parsed.ok()) {
            return parsed;
        }
    }
    // This line is reached only when every word parsed; an empty answer from conflict keeps ok()
    // true.
    parsed.error = conflict(parsed.options);
    return parsed;
}
