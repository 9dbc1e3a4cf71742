#pragma once
// What the web page files of a recording, read by the game's own reader, so
// that the page parses no recording of its own.

#include <string>
#include <string_view>

// {"seed":N,"keys":K}: the seed is null when the header is not a recording's,
// and the keys are those before the first fault.
[[nodiscard]] std::string recordingFactsJson(std::string_view text);
