/*
 * Table-driven tests of parseProgramOptions. One table holds accepted argument lists with every
 * option value they should give. The other holds refused lists with the exact error each should
 * give. Each row runs under SCOPED_TRACE with its arguments, so a failure names the row that
 * broke.
 */
#include "app/program_options.h"

#include <gtest/gtest.h>

#include <string>

#include "core/seekable_replay.h"
#include <vector>

namespace {

// Rows are aggregate-initialised in field order. A row therefore only spells out fields up to its
// last non-default one, and the later fields keep these defaults.
struct GoodLine {
    std::vector<std::string> arguments;
    std::optional<std::uint32_t> seed;
    std::string recordFile;
    std::string replayFile;
    bool help = false;
    bool version = false;
    bool newGame = false;
    bool history = false;
    std::optional<std::size_t> at = {};
    bool daily = false;
};

TEST(ProgramOptionsTest, EachOptionSetsWhatItSays) {
    // Examples: "--record --seed" takes "--seed" as the file name, because an option's value is
    // the next argument whatever it looks like. "-h" acts as --help, and 4294967295 is the largest
    // uint32 seed. "--at end" becomes LAST_FRAME, and --at may come before --replay.
    const GoodLine lines[] = {
        {{}, {}, "", ""},
        {{"--seed", "4242"}, 4242U, "", ""},
        {{"--seed", "0"}, 0U, "", ""},
        {{"--seed", "4294967295", "--record", "r.rec"}, 4294967295U, "r.rec", ""},
        {{"--record", "--seed"}, {}, "--seed", ""},
        {{"--replay", "r.rec"}, {}, "", "r.rec"},
        {{"--help"}, {}, "", "", true},
        {{"-h", "--seed", "3"}, 3U, "", "", true},
        {{"--version"}, {}, "", "", false, true},
        {{"--new"}, {}, "", "", false, false, true},
        {{"--new", "--seed", "5", "--record", "r.rec"}, 5U, "r.rec", "", false, false, true},
        {{"--history"}, {}, "", "", false, false, false, true},
        {{"--replay", "r.rec", "--at", "120"}, {}, "", "r.rec", false, false, false, false, 120U},
        {{"--at", "0", "--replay", "r.rec"}, {}, "", "r.rec", false, false, false, false, 0U},
        {{"--replay", "r.rec", "--at", "end"},
         {},
         "",
         "r.rec",
         false,
         false,
         false,
         false,
         LAST_FRAME},
        {{"--daily"}, {}, "", "", false, false, false, false, {}, true},
        {{"--new", "--daily"}, {}, "", "", false, false, true, false, {}, true},
    };
    for (const GoodLine& line : lines) {
        SCOPED_TRACE(testing::PrintToString(line.arguments));
        const ParsedProgramOptions parsed = parseProgramOptions(line.arguments);
        // ASSERT returns from the whole test, so once a row fails to parse, the rows after it are
        // not checked. The parser's error is printed with the failure.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.options.seed, line.seed);
        EXPECT_EQ(parsed.options.recordFile, line.recordFile);
        EXPECT_EQ(parsed.options.replayFile, line.replayFile);
        EXPECT_EQ(parsed.options.help, line.help);
        EXPECT_EQ(parsed.options.version, line.version);
        EXPECT_EQ(parsed.options.newGame, line.newGame);
        EXPECT_EQ(parsed.options.history, line.history);
        EXPECT_EQ(parsed.options.at, line.at);
        EXPECT_EQ(parsed.options.daily, line.daily);
    }
}

struct BadLine {
    std::vector<std::string> arguments;
    const char* reason;
};

TEST(ProgramOptionsTest, AWrongOptionOrValueIsRefusedWithOneLineSayingWhy) {
    // Examples: 4294967296 is one past the uint32 range and is refused like a negative number. An
    // empty file name gets a different message from a missing value. --history refuses any other
    // option, and --replay refuses --seed, --record, --new and --daily.
    const BadLine lines[] = {
        {{"--sed", "3"}, "unknown argument '--sed'"},
        {{"4242"}, "unknown argument '4242'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "seven"}, "--seed needs a number from 0 to 4294967295, not 'seven'"},
        {{"--seed", "-1"}, "--seed needs a number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "--seed needs a number from 0 to 4294967295, not '4294967296'"},
        {{"--record"}, "--record needs a value"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--replay", ""}, "--replay needs a file name"},
        {{"--replay", "r.rec", "--seed", "5"},
         "--replay plays the recording's own seed; leave out --seed"},
        {{"--replay", "r.rec", "--record", "s.rec"},
         "--replay already plays a recording; leave out --record"},
        {{"--replay", "r.rec", "--new"}, "--replay only shows a recording; leave out --new"},
        {{"--history", "--new"},
         "--history only lists the past games; leave out the other options"},
        {{"--seed", "5", "--history"},
         "--history only lists the past games; leave out the other options"},
        {{"--at", "5"}, "--at opens a replay at a key; it needs --replay FILE"},
        {{"--replay", "r.rec", "--at", "last"}, "--at needs a count of keys or 'end', not 'last'"},
        {{"--replay", "r.rec", "--at", "-3"}, "--at needs a count of keys or 'end', not '-3'"},
        {{"--daily", "--seed", "5"}, "--daily plays the seed of the day; leave out --seed"},
        {{"--replay", "r.rec", "--daily"},
         "--replay plays the recording's own seed; leave out --daily"},
        {{"--history", "--daily"},
         "--history only lists the past games; leave out the other options"},
    };
    for (const BadLine& line : lines) {
        SCOPED_TRACE(testing::PrintToString(line.arguments));
        const ParsedProgramOptions parsed = parseProgramOptions(line.arguments);
        // The message must match word for word, so rewording an error in the parser means updating
        // this table.
        EXPECT_EQ(parsed.error, line.reason);
        // Every refusal must fit on one line, with no newline anywhere in the message.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

} // namespace
