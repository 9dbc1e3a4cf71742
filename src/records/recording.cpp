/*
 * Reads and writes recordings. RecordingReader pulls bytes one at a time from the stream's buffer,
 * reading the header in its constructor and one key per next() call. It tracks the line number,
 * the bytes read and where the last whole line ended, and stops for good once error_ or warning_
 * is set. readRecordingFile loads a file whole under a size limit and hands the bytes to
 * parseRecording, which drains a reader and copies what it learned. RecordingWriter opens a file
 * to start or continue a recording and writes each line through put, which flushes and, when
 * asked, syncs.
 */
#include "records/recording.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "core/key_script.h"
#include "core/rules_version.h"
#include "core/seed_text.h"
#include "records/own_file.h"

namespace {

constexpr std::string_view HEADER_PREFIX = RECORDING_HEADER_PREFIX;
// The space key as the writer recognises it: character ' ' with key code 32. Only this pair is
// written as <SPACE>.
constexpr KeyEvent SPACE_KEY{' ', 32};
// The most of a damaged end that is read to find that nothing follows it.
constexpr std::uint64_t LONGEST_DAMAGED_END = 1 << 20;

[[nodiscard]] bool isText(char character) {
    // Printable ASCII only; a tab (9) or any byte of 127 or more is not text.
    return character >= 32 && character <= 126;
}

[[nodiscard]] std::string systemError() {
    return std::strerror(errno);
}

[[nodiscard]] std::string headerText(int format) {
    return std::string(HEADER_PREFIX) + std::to_string(format);
}

// The whole of path, or an error; at most limit bytes are taken.
struct FileBytes {
    bool opened = false;
    std::string bytes;
    std::string error;
};

// opened stays false only when the file could not be opened; a file that is too large or fails
// mid-read is marked opened and carries an error.
[[nodiscard]] FileBytes readBytes(const std::string& path, std::uint64_t limit) {
    FileBytes read;
    std::error_code ignored;
    // A folder is reported as such before the stream is tried.
    if (std::filesystem::is_directory(path, ignored)) {
        read.error = "cannot open " + path + ": it is a folder";
        return read;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        read.error = "cannot open " + path + ": " + systemError();
        return read;
    }
    read.opened = true;
    char chunk[1 << 16];
    // The last chunk is short: read fails but gcount is above zero, so its bytes are still
    // appended. The next round reads nothing and ends the loop.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        read.bytes.append(chunk, static_cast<size_t>(file.gcount()));
        // The check follows each chunk, so at most one chunk past limit is held. With a limit of
        // 16 MiB, the message reads "16 MB".
        if (read.bytes.size() > limit) {
            read.error = path + ": larger than " + std::to_string(limit / (1024 * 1024)) +
                         " MB, which no recording is";
            return read;
        }
    }
    // bad() tells a read error apart from the end of the file, which sets only eof and fail.
    if (file.bad()) {
        read.error = "cannot read " + path + ": " + systemError();
    }
    return read;
}

} // namespace

std::string recordingHeaderText(const RecordingStart& start) {
    return headerText(RECORDING_FORMAT) + "\nrules " + std::to_string(RULES_VERSION) +
           "\nstarted " + utcTimeText(start.started) + "\nseed " + std::to_string(start.seed) +
           "\n";
}

std::string recordingLineText(const KeyEvent& key) {
    // Both the character and the key code must match; a space with any other key code goes through
    // keyText.
    if (key.character == SPACE_KEY.character && key.keyCode == SPACE_KEY.keyCode) {
        return "<SPACE>\n";
    }
    return keyText(key) + "\n";
}

// Holds the stream's buffer, not the stream, so reading with sbumpc leaves the stream's state
// flags out of it.
RecordingReader::RecordingReader(std::istream& in) : in_(in.rdbuf()) {
    // Reserved for the longest line readLine accepts, so growing line_ never reallocates.
    line_.reserve(LONGEST_RECORDING_LINE);
    readHeader();
}

void RecordingReader::readHeader() {
    // If ok() is still true, readLine met the end before any byte, so the input is empty. A first
    // line cut short has already failed inside readLine.
    if (!readLine(true)) {
        if (ok()) {
            fail("the file is empty; a recording begins with '" + headerText(RECORDING_FORMAT) +
                 "'");
        }
        return;
    }
    // Only the exact headers of formats 1 and 2 are accepted; a header with any other number is
    // refused by the next branch, which names that number.
    if (line_ == headerText(1)) {
        format_ = 1;
    } else if (line_ == headerText(2)) {
        format_ = 2;
    } else if (line_.starts_with(HEADER_PREFIX)) {
        fail("a recording of version '" + excerpt(line_.substr(HEADER_PREFIX.size())) +
             "'; this game reads versions 1 to " + std::to_string(RECORDING_FORMAT));
        return;
    } else {
        fail("'" + excerpt(line_) + "' is not a recording's header, '" +
             headerText(RECORDING_FORMAT) + "'");
        return;
    }
    // Format 2 requires the rules line and then the started line, in that order. A failure stops
    // before the seed line, so only the first fault is reported.
    if (format_ >= 2 && (!readHeaderLine("rules", "rules N", &RecordingReader::readRules) ||
                         !readHeaderLine("started", "started YYYY-MM-DDTHH:MM:SSZ in UTC",
                                         &RecordingReader::readStarted))) {
        return;
    }
    (void)readHeaderLine("seed", "seed N with N from 0 to 4294967295", &RecordingReader::readSeed);
}

bool RecordingReader::readHeaderLine(std::string_view name, std::string_view form,
                                     bool (RecordingReader::*read)(std::string_view)) {
    // Running out of input leaves ok() true unless readLine already failed, so the message names
    // the line that is missing.
    if (!readLine(true)) {
        if (ok()) {
            fail("the recording ends before its " + std::string(name) + " line, '" +
                 std::string(form) + "'");
        }
        return false;
    }
    const std::string prefix = std::string(name) + " ";
    // A wrong name and a value the reader refuses give the same message. Example: "seed x" gives
    // "'seed x' is not a seed line, 'seed N with N from 0 to 4294967295'".
    if (!line_.starts_with(prefix) ||
        !(this->*read)(std::string_view(line_).substr(prefix.size()))) {
        // Appended: GCC 12 took "'" + string for an overlapping copy in Release.
        std::string message = "'";
        message += excerpt(line_);
        message += "' is not a ";
        // The started line is called a "start" line in the message.
        message += name == "started" ? std::string_view("start") : name;
        message += " line, '";
        message += form;
        message += "'";
        fail(message);
        return false;
    }
    return true;
}

bool RecordingReader::readRules(std::string_view text) {
    // parseSeed reads the number as an unsigned 32-bit value. 0 is refused because rules() uses 0
    // for the first format, and anything above INT_MAX would not fit rules_.
    const std::optional<std::uint32_t> rules = parseSeed(text);
    if (!rules || *rules == 0 || *rules > INT_MAX) {
        return false;
    }
    rules_ = static_cast<int>(*rules);
    return true;
}

bool RecordingReader::readStarted(std::string_view text) {
    if (!parseUtcTime(text)) {
        return false;
    }
    // The text is kept as written once parseUtcTime accepts it.
    started_ = text;
    return true;
}

bool RecordingReader::readSeed(std::string_view text) {
    const std::optional<std::uint32_t> seed = parseSeed(text);
    if (!seed) {
        return false;
    }
    seed_ = *seed;
    return true;
}

std::optional<KeyEvent> RecordingReader::next() {
    // A warning means the damaged end was already found and the rest of the input consumed, so
    // nothing more is read.
    if (!ok() || !warning_.empty() || !readLine(false)) {
        return std::nullopt;
    }
    if (line_.empty()) {
        // lineHasBytes is false here: if only empty lines, or bytes with no line end, follow, this
        // becomes a warning and the keys so far stand.
        fault("an empty line; a recording has one key a line", false);
        return std::nullopt;
    }
    if (const std::optional<KeyEvent> key = parseKey(line_)) {
        return key;
    }
    // A line that is not one key is parsed as a key script only to tell two errors apart: not a
    // key at all, or several keys on one line.
    const KeyScript script = parseKeyScript(line_);
    if (!script.ok()) {
        fail("'" + excerpt(line_) + "' is not a key");
    } else {
        fail("'" + excerpt(line_) + "' holds " + std::to_string(script.keys.size()) +
             " keys; a recording has one key a line");
    }
    return std::nullopt;
}

bool RecordingReader::readLine(bool inHeader) {
    line_.clear();
    // lineStart_ marks where this line begins; fault uses it as the end of what is kept.
    ++lineNumber_;
    lineStart_ = bytesRead_;
    bool carriageReturn = false;
    for (;;) {
        const int next = in_->sbumpc();
        if (next == std::char_traits<char>::eof()) {
            // Reaching the end with bytes pending, or right after a carriage return, means the
            // last line lacks its line end. An end right after a line end is the plain end of
            // input.
            if (!line_.empty() || carriageReturn) {
                const std::string cut = "the line is cut short: the file ends before its line end";
                if (inHeader) {
                    fail(cut);
                } else {
                    warning_ = "line " + std::to_string(lineNumber_) + ": " + cut +
                               "; the keys before it are kept";
                }
            }
            return false;
        }
        ++bytesRead_;
        const char character = static_cast<char>(next);
        if (character == '\n') {
            // Only a line end moves wholeBytes_, so it always sits just after the last complete
            // line.
            wholeBytes_ = bytesRead_;
            return true;
        }
        // A carriage return only as part of a line end as Windows writes it,
        // left by a copy between machines.
        const char unexpected = carriageReturn ? '\r' : character;
        if (!carriageReturn && character == '\r') {
            carriageReturn = true;
            continue;
        }
        // Example: "6\n" followed by three NUL bytes. The second line fails at byte 0, fault reads
        // the two NULs left and finds no line end, so key 6 is kept with a warning and wholeBytes_
        // is 2.
        if (carriageReturn || !isText(character)) {
            const std::string what = "byte " +
                                     std::to_string(static_cast<unsigned char>(unexpected)) +
                                     " is not text; a recording is a text file";
            // A bad byte in the header is always an error. In a key's line, the line counts as
            // having bytes for onlyTailLeft.
            inHeader ? fail(what) : fault(what, true);
            return false;
        }
        // A line that reaches 64 characters with more to come is an error even at the end of the
        // file, never a damaged tail.
        if (line_.size() == LONGEST_RECORDING_LINE) {
            fail("the line is longer than " + std::to_string(LONGEST_RECORDING_LINE) +
                 " characters, which no key is");
            return false;
        }
        line_ += character;
    }
}

bool RecordingReader::onlyTailLeft(bool lineHasBytes) {
    std::uint64_t scanned = 0;
    // Consumes the rest of the input; the reader reads nothing after this, whatever the answer.
    for (int next = in_->sbumpc(); next != std::char_traits<char>::eof(); next = in_->sbumpc()) {
        // A line end after bytes means a whole line follows the damage, which is not a tail. Line
        // ends after nothing are the empty last lines a tail may hold.
        if (next == '\n') {
            if (lineHasBytes) {
                return false;
            }
        } else {
            lineHasBytes = true;
        }
        // What a power cut leaves is a few blocks; more is no tail.
        if (++scanned > LONGEST_DAMAGED_END) {
            return false;
        }
    }
    return true;
}

void RecordingReader::fault(const std::string& what, bool lineHasBytes) {
    if (!onlyTailLeft(lineHasBytes)) {
        fail(what);
        return;
    }
    // What is kept ends where the damaged line began.
    wholeBytes_ = lineStart_;
    warning_ = "line " + std::to_string(lineNumber_) + ": " + what +
               "; only the end of the file is damaged, and the keys before it are kept";
}

void RecordingReader::fail(const std::string& what) {
    // Each failure replaces error_, prefixed with the number of the line being read.
    error_ = "line " + std::to_string(lineNumber_) + ": " + what;
}

RecordingFile readRecordingFile(const std::string& path) {
    FileBytes read = readBytes(path, LARGEST_RECORDING_BYTES);
    // A read error is returned with opened as readBytes found it, and with no keys.
    if (!read.error.empty()) {
        RecordingFile file;
        file.opened = read.opened;
        file.error = read.error;
        return file;
    }
    return parseRecording(std::move(read.bytes), path);
}

RecordingFile parseRecording(std::string bytes, const std::string& path) {
    RecordingFile file;
    file.opened = true;
    std::istringstream in(std::move(bytes));
    RecordingReader reader(in);
    // Keys read before a fault stay in keys even when error is set; the header fields are copied
    // either way.
    while (const std::optional<KeyEvent> key = reader.next()) {
        file.keys.push_back(*key);
    }
    file.format = reader.format();
    file.rules = reader.rules();
    file.started = reader.started();
    file.seed = reader.seed();
    file.wholeBytes = reader.wholeBytes();
    if (!reader.ok()) {
        file.error = path + ": " + reader.error();
    }
    if (!reader.warning().empty()) {
        file.warning = path + ": " + reader.warning();
    }
    return file;
}

std::string otherRulesRefusal(const std::string& what, int rules) {
    // Example: a first-format recording has rules 0 and is refused as played under "rules of no
    // number".
    if (rules == RULES_VERSION) {
        return {};
    }
    return what + " was played under " +
           (rules == 0 ? std::string("rules of no number (an early version)")
                       : "rules version " + std::to_string(rules)) +
           ", and this game plays rules version " + std::to_string(RULES_VERSION) +
           ": it would show another game, so it is not replayed";
}

bool looksLikeRecording(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // sizeof counts the prefix's terminating NUL, hence minus one. A file shorter than the prefix
    // fails the read and gives false, as does one that cannot be opened.
    std::string start(sizeof RECORDING_HEADER_PREFIX - 1, '\0');
    return file.read(start.data(), static_cast<std::streamsize>(start.size())) &&
           start == HEADER_PREFIX;
}

RecordingWriter::RecordingWriter(const std::string& path, const RecordingStart& start,
                                 Creation creation, Durability durability, Links links)
    : path_(path), durability_(durability) {
    // New adds O_EXCL, so an existing file is refused; Replace adds O_TRUNC, which empties it.
    const int flags = O_WRONLY | O_CREAT | (creation == Creation::New ? O_EXCL : O_TRUNC);
    if (!openFile(flags, links, "cannot create ")) {
        return;
    }
    // The header goes through put, so it is flushed, and synced when asked, like every key.
    put(recordingHeaderText(start));
}

RecordingWriter::RecordingWriter(const std::string& path, std::uint64_t wholeBytes,
                                 Durability durability, Links links)
    : path_(path), durability_(durability) {
    // There is no O_CREAT, so the recording must already exist.
    if (!openFile(O_WRONLY | O_APPEND, links, "cannot write ")) {
        return;
    }
    // Cuts off everything after the last whole line; because of O_APPEND, the next key then starts
    // right there.
    if (::ftruncate(fileno(file_.get()), static_cast<off_t>(wholeBytes)) != 0) {
        error_ = "cannot write " + path + ": " + systemError();
        file_.reset();
    }
}

bool RecordingWriter::openFile(int flags, Links links, const std::string& failing) {
    int descriptor = -1;
    if (links == Links::Refuse) {
        // openOwnFile's "cannot open " prefix is swapped for the caller's, such as "cannot create
        // ".
        OwnFileOpen opened = openOwnFile(path_, flags);
        if (!opened.file.open()) {
            error_ = opened.error.starts_with("cannot open ")
                         ? failing + opened.error.substr(sizeof "cannot open " - 1)
                         : opened.error;
            return false;
        }
        // release hands the descriptor over, so only file_ closes it.
        descriptor = opened.file.release();
    } else {
        // The process umask narrows 0666, as it does for every open.
        descriptor = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            error_ = failing + path_ + ": " + systemError();
            return false;
        }
    }
    // The stdio mode only mirrors the open flags; with O_APPEND the descriptor appends whatever
    // the mode says.
    file_.reset(::fdopen(descriptor, (flags & O_APPEND) != 0 ? "ab" : "wb"));
    if (!file_) {
        // fdopen failed, so no FILE owns the descriptor, and it is closed here.
        error_ = failing + path_ + ": " + systemError();
        ::close(descriptor);
        return false;
    }
    return true;
}

void RecordingWriter::write(const KeyEvent& key) {
    // After a failure file_ is null, so keys are dropped and error_ keeps the first reason.
    if (file_) {
        put(recordingLineText(key));
    }
}

void RecordingWriter::put(const std::string& text) {
    // fflush after each write hands the line to the system at once, which is what Flushed
    // promises.
    bool written = std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size() &&
                   std::fflush(file_.get()) == 0;
    if (written && durability_ == Durability::Synced) {
        // Synced adds an fsync for each line, which waits on the disk.
        written = fsync(fileno(file_.get())) == 0;
    }
    if (!written) {
        error_ = "cannot write " + path_ + ": " + systemError();
        // Closing here turns every later write into a no-op.
        file_.reset();
    }
}
