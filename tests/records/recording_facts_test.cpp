/*
 * Checks recordingFactsJson, which reports the seed and key count of a recording's text as JSON,
 * on texts built with the same header and line writers the recorder uses.
 */
#include "records/recording_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "core/key_script.h"
#include "records/recording.h"

namespace {

// The page files what the game's own reader makes of a kept game, its end
// damaged or not.
TEST(RecordingFacts, SeedAndKeysAsTheGameReadsThem) {
    const std::string header = recordingHeaderText({.seed = 4242, .started = 0});
    std::string keys;
    for (const char character : {'6', 'g', ' '}) {
        keys += recordingLineText(keyForCharacter(character));
    }
    struct Case {
        const char* what;
        std::string text;
        const char* json;
    };
    // A cut-short last line is left out of the count. A damaged line with a whole one after it
    // ends the count at the keys before it. Text without a header gives a null seed and no keys.
    const Case cases[] = {
        {"a game of three keys", header + keys, R"({"seed":4242,"keys":3})"},
        {"no key yet", header, R"({"seed":4242,"keys":0})"},
        {"a last line cut short", header + keys + "<SPA", R"({"seed":4242,"keys":3})"},
        {"a damaged line before a whole one", header + "6\n<nonsense>\n6\n",
         R"({"seed":4242,"keys":1})"},
        {"the first format", "marrowdeep recording 1\nseed 7\n6\n", R"({"seed":7,"keys":1})"},
        {"no recording", "hello\n", R"({"seed":null,"keys":0})"},
        {"nothing", "", R"({"seed":null,"keys":0})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordingFactsJson(c.text), c.json) << c.what;
    }
}

} // namespace
