#pragma once
// The page asks the game what a recording it keeps holds, rather than
// parsing recordings itself.

extern "C" {
// What the game's reader makes of the recording the page put in
// Module.recordingToRead: {"seed":N,"keys":K} (records/recording_facts.h).
// The text lives until the next call.
const char* webRecordingFacts();
}
