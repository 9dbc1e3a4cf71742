/*
 * Reads a recording's text with RecordingReader and answers its seed and key count as a small JSON
 * object.
 */
#include "records/recording_facts.h"

#include <cstdint>
#include <sstream>

#include "records/recording.h"

std::string recordingFactsJson(std::string_view text) {
    std::istringstream in{std::string(text)};
    RecordingReader reader(in);
    if (!reader.ok()) {
        return R"({"seed":null,"keys":0})";
    }
    std::uint64_t keys = 0;
    // Counting stops at the first false from next(), so keys after it are not counted.
    while (reader.next()) {
        ++keys;
    }
    return R"({"seed":)" + std::to_string(reader.seed()) + R"(,"keys":)" + std::to_string(keys) +
           "}";
}
