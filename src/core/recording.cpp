/*
 * Writes and reads recording files: a header line, a seed line, then one key a line. The reader
 * pulls bytes from the stream's buffer through readLine, which admits only printable text, a
 * carriage return just before a line feed, and short lines. Each fault goes through fail, which
 * puts the line number in front. The writer flushes each line through put and closes the file at
 * the first failure.
 */
#include "core/recording.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/key_script.h"
#include "core/seed_text.h"

namespace {

constexpr std::string_view HEADER_PREFIX = "marrowdeep recording ";
constexpr std::string_view SEED_PREFIX = "seed ";
// Both fields must match for <SPACE>; a blank with another key code goes through keyText like any
// other key.
constexpr KeyEvent SPACE_KEY{' ', 32};

[[nodiscard]] bool isText(char character) {
    return character >= 32 && character <= 126;
}

[[nodiscard]] std::string systemError() {
    return std::strerror(errno);
}

} // namespace

std::string recordingHeaderText(std::uint32_t seed) {
    return std::string(RECORDING_HEADER) + "\n" + std::string(SEED_PREFIX) + std::to_string(seed) +
           "\n";
}

std::string recordingLineText(const KeyEvent& key) {
    if (key.character == SPACE_KEY.character && key.keyCode == SPACE_KEY.keyCode) {
        return "<SPACE>\n";
    }
    return keyText(key) + "\n";
}

RecordingReader::RecordingReader(std::istream& in) : in_(in.rdbuf()) {
    line_.reserve(LONGEST_RECORDING_LINE);
    readHeader();
}

void RecordingReader::readHeader() {
    // False with no error is a clean end of input, here too early. False with an error means
    // readLine has already given the reason, and that reason is kept.
    if (!readLine()) {
        if (ok()) {
            fail("the file is empty; a recording begins with '" + std::string(RECORDING_HEADER) +
                 "'");
        }
        return;
    }
    if (line_ != RECORDING_HEADER) {
        if (line_.starts_with(HEADER_PREFIX)) {
            fail("a recording of version '" + line_.substr(HEADER_PREFIX.size()) +
                 "'; this game reads version 1");
        } else {
            fail("'" + line_ + "' is not a recording's header, '" + std::string(RECORDING_HEADER) +
                 "'");
        }
        return;
    }
    if (!readLine()) {
        if (ok()) {
            fail("the recording ends before its seed line, 'seed N'");
        }
        return;
    }
    // Exactly one space must follow "seed": "seed 4242" gives 4242, while two spaces, a sign or a
    // trailing blank are refused.
    const std::optional<std::uint32_t> seed =
        line_.starts_with(SEED_PREFIX)
            ? parseSeed(std::string_view(line_).substr(SEED_PREFIX.size()))
            : std::nullopt;
    if (!seed) {
        fail("'" + line_ + "' is not a seed line, 'seed N' with N from 0 to 4294967295");
        return;
    }
    seed_ = *seed;
}

std::optional<KeyEvent> RecordingReader::next() {
    if (!ok() || !readLine()) {
        return std::nullopt;
    }
    if (line_.empty()) {
        fail("an empty line; a recording has one key a line");
        return std::nullopt;
    }
    // The key script parser is tried only to word the error, telling a line that is no key from
    // one that holds several keys.
    if (const std::optional<KeyEvent> key = parseKey(line_)) {
        return key;
    }
    const KeyScript script = parseKeyScript(line_);
    if (!script.ok()) {
        fail("'" + line_ + "' is not a key");
    } else {
        fail("'" + line_ + "' holds " + std::to_string(script.keys.size()) +
             " keys; a recording has one key a line");
    }
    return std::nullopt;
}

bool RecordingReader::readLine() {
    line_.clear();
    ++lineNumber_;
    bool carriageReturn = false;
    for (;;) {
        const int next = in_->sbumpc();
        if (next == std::char_traits<char>::eof()) {
            // End of input at a line's start is the clean end; a last line without its line feed
            // fails.
            if (!line_.empty() || carriageReturn) {
                fail("the line is cut short: the file ends before its line end");
            }
            return false;
        }
        const char character = static_cast<char>(next);
        if (character == '\n') {
            return true;
        }
        // A carriage return only as part of a line end as Windows writes it,
        // left by a copy between machines.
        const char unexpected = carriageReturn ? '\r' : character;
        if (!carriageReturn && character == '\r') {
            carriageReturn = true;
            continue;
        }
        if (carriageReturn || !isText(character)) {
            fail("byte " + std::to_string(static_cast<unsigned char>(unexpected)) +
                 " is not text; a recording is a text file");
            return false;
        }
        // Checked before appending, so line_ never passes 64 characters; the 65th character is the
        // fault.
        if (line_.size() == LONGEST_RECORDING_LINE) {
            fail("the line is longer than " + std::to_string(LONGEST_RECORDING_LINE) +
                 " characters, which no key is");
            return false;
        }
        line_ += character;
    }
}

void RecordingReader::fail(const std::string& what) {
    error_ = "line " + std::to_string(lineNumber_) + ": " + what;
}

RecordingCheck checkRecordingFile(const std::string& path) {
    RecordingCheck check;
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        check.error = "cannot open " + path + ": it is a folder";
        return check;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        check.error = "cannot open " + path + ": " + systemError();
        return check;
    }
    check.opened = true;
    RecordingReader reader(file);
    // Stops at the end or at the first fault. keys then counts only the keys read before it, and
    // seed stays 0 if the header failed.
    while (reader.next()) {
        ++check.keys;
    }
    check.seed = reader.seed();
    if (!reader.ok()) {
        check.error = path + ": " + reader.error();
    }
    return check;
}

RecordingWriter::RecordingWriter(const std::string& path, std::uint32_t seed)
    : file_(std::fopen(path.c_str(), "wb")), path_(path) {
    if (!file_) {
        error_ = "cannot create " + path + ": " + systemError();
        return;
    }
    put(recordingHeaderText(seed));
}

void RecordingWriter::write(const KeyEvent& key) {
    if (file_) {
        put(recordingLineText(key));
    }
}

void RecordingWriter::put(const std::string& text) {
    // A short write or a failed flush records errno's reason and closes the file through Closer,
    // so write drops every later key.
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
        std::fflush(file_.get()) != 0) {
        error_ = "cannot write " + path_ + ": " + systemError();
        file_.reset();
    }
}
