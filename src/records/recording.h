#pragma once
// A recorded game: the seed and every key handed to the game, in order, which
// decide every frame under the rules it was played by. A text file:
//
//   marrowdeep recording 2
//   rules 1
//   started 2026-12-17T00:37:22Z
//   seed 4242
//   <SPACE>
//   6
//   <97:225>
//
// the version of the rules (core/rules_version.h), when the game began (UTC),
// the seed, then one key a line in the key language of key_script.h. The
// first format had only the header and the seed line; it is still read.
// Recordings are swapped between players, so the reader trusts nothing: it
// streams, keeps at most one short line, and stops at the first fault with
// the line it is on. What a full disk or a power cut leaves at the end, a last
// line cut short, a run of NUL bytes or an empty last line, is no fault: the
// keys before it are kept, with a warning. A line with a fault that a whole
// line follows is damage all the same.

#include <cstdint>
#include <cstdio>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key_event.h"
#include "core/utc_time.h"

// What the writer writes; the reader reads it and every earlier format.
inline constexpr int RECORDING_FORMAT = 2;
inline constexpr char RECORDING_HEADER_PREFIX[] = "marrowdeep recording ";
// Longer than any key's line, far shorter than what a reader should hold.
inline constexpr std::size_t LONGEST_RECORDING_LINE = 64;
// Far more than a game takes (a long one is a hundred kilobytes): a file
// read whole is refused past this.
inline constexpr std::uint64_t LARGEST_RECORDING_BYTES = 16 * 1024 * 1024;

// What a new recording's header says.
struct RecordingStart {
    std::uint32_t seed = 0;
    // When the game began.
    UtcSeconds started = 0;
};

// The header lines of a new recording, each with its line end: format,
// rules (this game's), start and seed.
[[nodiscard]] std::string recordingHeaderText(const RecordingStart& start);
// One key's line with its line end. The space key is written <SPACE>: a line
// of one blank would not survive an editor that trims lines.
[[nodiscard]] std::string recordingLineText(const KeyEvent& key);

class RecordingReader {
public:
    // Reads the header lines at once; in stays in use until the reader is
    // gone.
    explicit RecordingReader(std::istream& in);

    [[nodiscard]] bool ok() const { return error_.empty(); }
    // "line N: what is wrong", or empty.
    [[nodiscard]] const std::string& error() const { return error_; }
    // "line N: ..." when the last line was cut short and left out; or empty.
    [[nodiscard]] const std::string& warning() const { return warning_; }

    [[nodiscard]] int format() const { return format_; }
    // The rules the game was played by; 0 in the first format, which did
    // not say (so never this game's).
    [[nodiscard]] int rules() const { return rules_; }
    // When the game began, as written ("2026-12-17T00:37:22Z"); empty in the
    // first format.
    [[nodiscard]] const std::string& started() const { return started_; }
    [[nodiscard]] std::uint32_t seed() const { return seed_; }

    // The next key; none at the end of the recording and at the first fault,
    // after which ok() is false and nothing more is read.
    [[nodiscard]] std::optional<KeyEvent> next();

    // Bytes read up to the end of the last whole line.
    [[nodiscard]] std::uint64_t wholeBytes() const { return wholeBytes_; }

private:
    // One line, without its end, into line_; false at the end of the input or
    // at a fault. A line cut short by the end of the input is a fault in the
    // header and a warning after it.
    bool readLine(bool inHeader);
    void fail(const std::string& what);
    // A fault in a key's line: a warning when no whole line with anything in
    // it follows (reading the rest to know), else a fault.
    void fault(const std::string& what, bool lineHasBytes);
    [[nodiscard]] bool onlyTailLeft(bool lineHasBytes);
    void readHeader();
    // The header line after the format's: "NAME value", value read by read
    // (false when it is not one); false when the header stops here.
    bool readHeaderLine(std::string_view name, std::string_view form,
                        bool (RecordingReader::*read)(std::string_view));
    bool readRules(std::string_view text);
    bool readStarted(std::string_view text);
    bool readSeed(std::string_view text);

    std::streambuf* in_;
    std::string line_;
    long lineNumber_ = 0;
    std::uint64_t bytesRead_ = 0;
    std::uint64_t lineStart_ = 0;
    std::uint64_t wholeBytes_ = 0;
    std::string error_;
    std::string warning_;
    int format_ = 0;
    int rules_ = 0;
    std::string started_;
    std::uint32_t seed_ = 0;
};

// A whole recording file, read once into memory (so a pipe or a named pipe
// serves as well as a file) and checked through before it is played.
struct RecordingFile {
    // False when the file could not be read at all.
    bool opened = false;
    int format = 0;
    int rules = 0;
    std::string started;
    std::uint32_t seed = 0;
    std::vector<KeyEvent> keys;
    // Where the last whole line ends: what a writer going on keeps.
    std::uint64_t wholeBytes = 0;
    // "cannot open FILE: why", "FILE: line N: what is wrong", or empty.
    std::string error;
    // "FILE: line N: ..." for a damaged end left out (after wholeBytes), or
    // empty.
    std::string warning;
    // That end's bytes, where the caller asks for them; else empty.
    std::string tail;

    [[nodiscard]] bool ok() const { return error.empty(); }
};
[[nodiscard]] RecordingFile readRecordingFile(const std::string& path);
// The same from the bytes of a file already read; path names it in messages.
[[nodiscard]] RecordingFile parseRecording(std::string bytes, const std::string& path);

// Why a recording of rules cannot be replayed by this game, naming both
// versions, what being the recording ("FILE", "the shared game"); empty when
// rules are this game's.
[[nodiscard]] std::string otherRulesRefusal(const std::string& what, int rules);

// True when path holds text that begins as a recording does: a file that may
// be written over by a new recording.
[[nodiscard]] bool looksLikeRecording(const std::string& path);

// Writes a recording as the game is played, a line at a time, each flushed at
// once: a crash or a killed process leaves the recording up to the last key.
class RecordingWriter {
public:
    enum class Creation {
        // An existing file is emptied.
        Replace,
        // An existing file is refused.
        New,
    };
    enum class Durability {
        // Each line reaches the system at once: a killed process loses
        // nothing.
        Flushed,
        // Each line also reaches the disk before write returns: a power cut
        // loses nothing either. For a human's keys, not for a tool's.
        Synced,
    };
    enum class Links {
        // A symbolic link at path is written through: a file the user named.
        Follow,
        // Only a regular file, never through a link: a file of the game's
        // own in the player's folder (records/own_file.h).
        Refuse,
    };

    // Creates path and writes the header; ok() is false with the reason in
    // error() when the file cannot be created.
    RecordingWriter(const std::string& path, const RecordingStart& start,
                    Creation creation = Creation::Replace,
                    Durability durability = Durability::Flushed, Links links = Links::Follow);
    // Goes on with the recording at path, whose first wholeBytes bytes end on
    // its last whole line (readRecordingFile says where): anything after
    // them, a line cut short, is cut off, and keys are added from there.
    RecordingWriter(const std::string& path, std::uint64_t wholeBytes,
                    Durability durability = Durability::Flushed, Links links = Links::Follow);

    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }

    // Once writing has failed (a full disk), ok() is false, the file is closed
    // and later keys are dropped.
    void write(const KeyEvent& key);

private:
    // Opens path_ with the open flags given; false with error_ set.
    bool openFile(int flags, Links links, const std::string& failing);
    void put(const std::string& text);

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    std::string error_;
    Durability durability_;
};
