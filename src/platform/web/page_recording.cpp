/*
 * Answers the page's question about a recording it holds. Module.recordingToRead is sized, then
 * copied with room for the terminating zero. The reader's facts come back as JSON in a buffer kept
 * until the next call.
 */
#include "platform/web/page_recording.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

#include "records/recording_facts.h"

namespace {

EM_JS(int, askedRecordingSize, (), { return lengthBytesUTF8(Module["recordingToRead"] || ""); });
EM_JS(void, copyAskedRecording, (char* out, int size),
      { stringToUTF8(Module["recordingToRead"] || "", out, size); });

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* webRecordingFacts() {
    const int size = askedRecordingSize();
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    copyAskedRecording(text.data(), size + 1);
    text.resize(static_cast<std::size_t>(size));
    static std::string json;
    json = recordingFactsJson(text);
    return json.c_str();
}
}
