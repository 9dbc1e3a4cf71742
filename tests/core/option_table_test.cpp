/*
 * Tests readOptionTable, which walks the arguments against a table of options that take the next
 * argument as their value and a table of flags that set a bool field. It fills the options struct
 * and returns the text of the first fault, or an empty string.
 */
#include "core/option_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string name;
    bool loud = false;
    bool help = false;
};

// The value is stored before it is judged, so a refused name still stays in options.name, as the
// last case expects.
std::string readName(const std::string& value, Options& options) {
    options.name = value;
    return value == "nobody" ? "--name needs a name, not 'nobody'" : std::string();
}

// option, reader of its value
constexpr std::array<ValueOption<Options>, 1> VALUES{{{"--name", readName}}};
// flag, the field it sets
constexpr std::array<FlagOption<Options>, 2> FLAGS{
    {{"--loud", &Options::loud}, {"-h", &Options::help}}};

// The cases show that a value option takes the next argument whatever it looks like ("--loud"
// becomes the name), and that reading stops at the first fault, so later flags are never set.
TEST(OptionTable, ReadsValuesAndFlagsAndNamesTheFirstFault) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
        std::string name;
        bool loud;
    } cases[] = {
        {{}, "", "", false},
        {{"--loud", "--name", "Ann"}, "", "Ann", true},
        {{"--name", "--loud"}, "", "--loud", false},
        {{"--name"}, "--name needs a value", "", false},
        {{"--quiet", "--loud"}, "unknown argument '--quiet'", "", false},
        {{"--name", "nobody", "--loud"}, "--name needs a name, not 'nobody'", "nobody", false},
    };
    for (const Case& c : cases) {
        Options options;
        // A fresh Options for each case keeps one case's fields out of the next.
        const std::string error = readOptionTable<Options>(c.arguments, VALUES, FLAGS, options);
        SCOPED_TRACE(c.error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(options.name, c.name);
        EXPECT_EQ(options.loud, c.loud);
    }
}

} // namespace
