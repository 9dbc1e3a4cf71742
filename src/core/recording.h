#pragma once
// A recorded game: the seed and every key handed to the game, in order, which
// decide every frame. A text file:
//
//   marrowdeep recording 1
//   seed 4242
//   <SPACE>
//   6
//   <97:225>
//
// one key a line in the key language of key_script.h. Recordings are swapped
// between players, so the reader trusts nothing: it streams, keeps at most
// one short line, and stops at the first fault with the line it is on.

#include <cstdint>
#include <cstdio>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/key_event.h"

inline constexpr char RECORDING_HEADER[] = "marrowdeep recording 1";
// Longer than any key's line, far shorter than what a reader should hold.
inline constexpr std::size_t LONGEST_RECORDING_LINE = 64;

// The first two lines, each with its line end.
[[nodiscard]] std::string recordingHeaderText(std::uint32_t seed);
// One key's line with its line end. The space key is written <SPACE>: a line
// of one blank would not survive an editor that trims lines.
[[nodiscard]] std::string recordingLineText(const KeyEvent& key);

class RecordingReader {
public:
    // Reads the header and the seed line at once; in stays in use until the
    // reader is gone.
    explicit RecordingReader(std::istream& in);

    [[nodiscard]] bool ok() const { return error_.empty(); }
    // "line N: what is wrong", or empty.
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] std::uint32_t seed() const { return seed_; }

    // The next key; none at the end of the recording and at the first fault,
    // after which ok() is false and nothing more is read.
    [[nodiscard]] std::optional<KeyEvent> next();

private:
    // One line, without its end, into line_; false at the end of the input or
    // at a fault.
    bool readLine();
    void fail(const std::string& what);
    void readHeader();

    std::streambuf* in_;
    std::string line_;
    long lineNumber_ = 0;
    std::string error_;
    std::uint32_t seed_ = 0;
};

// A whole recording file read through once before it is played, so that a
// fault stops the run before it starts.
struct RecordingCheck {
    // False when the file could not be read at all.
    bool opened = false;
    std::uint32_t seed = 0;
    long keys = 0;
    // "cannot open FILE: why", "FILE: line N: what is wrong", or empty.
    std::string error;

    [[nodiscard]] bool ok() const { return error.empty(); }
};
[[nodiscard]] RecordingCheck checkRecordingFile(const std::string& path);

// Writes a recording as the game is played, a line at a time, each flushed at
// once: a crash or a killed process leaves the recording up to the last key.
class RecordingWriter {
public:
    // Creates path (or empties it) and writes the header; ok() is false with
    // the reason in error() when the file cannot be created.
    RecordingWriter(const std::string& path, std::uint32_t seed);

    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }

    // Once writing has failed (a full disk), ok() is false, the file is closed
    // and later keys are dropped.
    void write(const KeyEvent& key);

private:
    void put(const std::string& text);

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    std::string error_;
};
