/*
 * Exercises the recording format from both sides. RecordingWriter puts down a header and one line
 * per key. RecordingReader takes keys back one at a time from a stream, then reports seed, format,
 * rules, start, any fault or damaged-end warning, and how many bytes were whole. readRecordingFile
 * applies the reader to a path under a size cap, looksLikeRecording judges a file by its opening
 * alone, and the replaced global operator new and delete keep heap totals so one case can show
 * reading holds bounded memory.
 */
#include "core/key_script.h"
#include "core/rules_version.h"
#include "records/recording.h"
#include "support/scratch_folder.h"
#include "support/task_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

// Bytes the program holds on the heap now, and the most since the last reset,
// to show that reading holds no more however long the recording.
std::atomic<long long> heldBytes{0};
std::atomic<long long> peakBytes{0};

namespace {

// Each block starts with its size, so that freeing it can count.
constexpr std::size_t BLOCK_HEADER = alignof(std::max_align_t);

} // namespace

// Replacing the global operator new counts every allocation in the program, gtest's own included,
// which is why the bounded-memory check measures only the rise over its reading loop.
void* operator new(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + BLOCK_HEADER));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    // held is the total after this block. compare_exchange_weak reloads peak when it fails, so the
    // loop retries until peakBytes is at least held, keeping any higher value another thread
    // stored.
    const long long held = heldBytes += static_cast<long long>(size);
    long long peak = peakBytes.load();
    while (held > peak && !peakBytes.compare_exchange_weak(peak, held)) {
    }
    return block + BLOCK_HEADER;
}

void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(pointer) - BLOCK_HEADER;
    heldBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

// The sized form ignores the size passed and forwards, so every delete subtracts the size recorded
// at allocation.
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace {

// Everything a reader reports about one recording, taken after its keys run out.
struct ReadBack {
    std::uint32_t seed = 0;
    int format = 0;
    int rules = 0;
    std::string started;
    std::vector<KeyEvent> keys;
    std::string error;
    std::string warning;
    std::uint64_t wholeBytes = 0;
};

// Drains next() first, then reads each getter, so the facts compared are those the reader holds
// once it has stopped, whether at the end or at a fault.
[[nodiscard]] ReadBack readAll(const std::string& text) {
    std::istringstream in(text);
    RecordingReader reader(in);
    ReadBack back;
    while (const std::optional<KeyEvent> key = reader.next()) {
        back.keys.push_back(*key);
    }
    back.seed = reader.seed();
    back.format = reader.format();
    back.rules = reader.rules();
    back.started = reader.started();
    back.error = reader.error();
    back.warning = reader.warning();
    back.wholeBytes = reader.wholeBytes();
    return back;
}

class RecordingFileTest : public ::testing::Test {
protected:
    const ScratchFolder scratch_;
    const std::filesystem::path path_ = scratch_.path() / "game.rec";
};

// Every key the game can be handed, odd ones from random keys included.
const std::vector<KeyEvent> ODD_AND_PLAIN_KEYS = {
    {' ', 32},  {'m', 109},  {'M', 109}, {'>', 46},  {'<', 44}, {27, 27},
    {13, 271},  {0, 276},    {0, 0},     {'a', 276}, {-31, 97}, {'\t', 9},
    {127, 127}, {-128, 400}, {'5', 261}, {0, 65535}, {'<', 60}, {' ', 0},
};

TEST_F(RecordingFileTest, EveryKeyWrittenIsReadBackAsItWas) {
    {
        // The seed is the largest 32-bit value, and the start, given in seconds, appears in the
        // header as a UTC time in ISO form.
        RecordingWriter writer(path_.string(), RecordingStart{4294967295U, 1700000000});
        ASSERT_TRUE(writer.ok()) << writer.error();
        for (const KeyEvent& key : ODD_AND_PLAIN_KEYS) {
            writer.write(key);
        }
        ASSERT_TRUE(writer.ok()) << writer.error();
    }
    const std::string text = fileText(path_);
    // Format 2 opens with four header lines (version, rules, start and seed), then one line per
    // key, with a space spelled <SPACE>. Only this start is compared literally; the odd keys are
    // checked by reading them back.
    const std::string start = "marrowdeep recording 2\nrules 1\nstarted 2023-11-14T22:13:20Z\n"
                              "seed 4294967295\n<SPACE>\nm\nM\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    const ReadBack back = readAll(text);
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.seed, 4294967295U);
    EXPECT_EQ(back.format, 2);
    EXPECT_EQ(back.rules, RULES_VERSION);
    EXPECT_EQ(back.started, "2023-11-14T22:13:20Z");
    EXPECT_EQ(keysText(back.keys), keysText(ODD_AND_PLAIN_KEYS));
}

// A crash or a killed process must leave every key handed to the game.
TEST_F(RecordingFileTest, EachKeyIsInTheFileAsSoonAsItIsWritten) {
    // The writer stays open while the file is read, so each key has to reach the file by the time
    // write returns, not when the writer closes.
    RecordingWriter writer(path_.string(), RecordingStart{7, 0});
    const std::string head =
        "marrowdeep recording 2\nrules 1\nstarted 1970-01-01T00:00:00Z\nseed 7\n";
    writer.write({'6', 54});
    EXPECT_EQ(fileText(path_), head + "6\n");
    writer.write({0, 276});
    EXPECT_EQ(fileText(path_), head + "6\n<LEFT>\n");
}

TEST_F(RecordingFileTest, FilesThatCannotBeCreatedOrWrittenAreRefusedWithTheReason) {
    // path_ does not exist yet, so no folder under it does either, and creation fails at once; the
    // message names the file.
    const RecordingWriter inMissingFolder((path_ / "no" / "such.rec").string(), RecordingStart{});
    EXPECT_FALSE(inMissingFolder.ok());
    EXPECT_NE(inMissingFolder.error().find("cannot create"), std::string::npos);
    EXPECT_NE(inMissingFolder.error().find("such.rec"), std::string::npos);
    // /dev/full opens, but every write fails for lack of space, so this fault shows only after a
    // write. Machines without the device skip the case.
    if (std::filesystem::exists("/dev/full")) {
        RecordingWriter full("/dev/full", RecordingStart{});
        full.write({'a', 97});
        EXPECT_FALSE(full.ok());
        EXPECT_NE(full.error().find("cannot write /dev/full"), std::string::npos) << full.error();
    }
}

TEST_F(RecordingFileTest, ACheckReadsTheWholeFileAndNamesItInItsError) {
    std::ofstream(path_, std::ios::binary) << "marrowdeep recording 1\nseed 12\na\n<SPACE>\n";
    const RecordingFile good = readRecordingFile(path_.string());
    EXPECT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.seed, 12U);
    EXPECT_EQ(keysText(good.keys), keysText({{'a', 97}, {' ', 32}}));

    std::ofstream(path_, std::ios::binary) << "marrowdeep recording 1\nseed 12\na\n<SPCE>\n";
    const RecordingFile bad = readRecordingFile(path_.string());
    // opened separates a file that was read but is wrong from one that could not be read at all;
    // the fault names the path, the line and the text.
    EXPECT_TRUE(bad.opened);
    EXPECT_EQ(bad.error, path_.string() + ": line 4: '<SPCE>' is not a key");

    // A missing file and a folder both fail to open, leaving opened false and an error that starts
    // with the path.
    for (const std::filesystem::path& unreadable : {path_ / "missing", path_.parent_path()}) {
        const RecordingFile check = readRecordingFile(unreadable.string());
        EXPECT_FALSE(check.opened);
        EXPECT_EQ(check.error.rfind("cannot open " + unreadable.string() + ": ", 0), 0U)
            << check.error;
    }
}

// error is the start of the expected message; the check below accepts any ending after it.
struct MalformedCase {
    const char* what;
    std::string text;
    const char* error;
};

TEST(RecordingReaderTest, AFaultStopsTheReaderWithItsLineAndReason) {
    const std::string head = "marrowdeep recording 1\nseed 5\n";
    const std::string head2 = "marrowdeep recording 2\nrules 1\n";
    // Line numbers count from 1 and name the line at fault. A fault followed by a whole line stops
    // the reader, unlike a damaged end. The start must be a real calendar time ending in Z, and
    // the seed must fit in 32 bits unsigned. A carriage return is allowed only before a newline,
    // and a megabyte line is stopped at 64 characters.
    const MalformedCase cases[] = {
        {"empty file", "", "line 1: the file is empty"},
        {"not a recording", "hello\n", "line 1: 'hello' is not a recording's header"},
        {"another version", "marrowdeep recording 3\nseed 5\n",
         "line 1: a recording of version '3'; this game reads versions 1 to 2"},
        {"the second format without its rules", "marrowdeep recording 2\nseed 5\n",
         "line 2: 'seed 5' is not a rules line, 'rules N'"},
        {"rules of no version", "marrowdeep recording 2\nrules 0\n", "line 2: 'rules 0' is not"},
        {"no start line", head2, "line 3: the recording ends before its started line"},
        {"a start that never was", head2 + "started 2026-02-30T10:00:00Z\nseed 5\n",
         "line 3: 'started 2026-02-30T10:00:00Z' is not a start line"},
        {"a start in local time", head2 + "started 2026-02-03T10:00:00\nseed 5\n",
         "line 3: 'started 2026-02-03T10:00:00' is not a start line"},
        {"seed after the start missing", head2 + "started 2026-02-03T10:00:00Z\n",
         "line 4: the recording ends before its seed line"},
        {"the second format's header cut short", head2 + "star", "line 3: the line is cut short"},
        {"header cut short", "marrowdeep record", "line 1: the line is cut short"},
        {"no seed line", "marrowdeep recording 1\n", "line 2: the recording ends before its seed"},
        {"seed too large", "marrowdeep recording 1\nseed 4294967296\n",
         "line 2: 'seed 4294967296' is not a seed line"},
        {"seed not a number", "marrowdeep recording 1\nseed -3\n", "line 2: 'seed -3' is not"},
        {"seed missing", "marrowdeep recording 1\nseed \n", "line 2: 'seed ' is not"},
        {"unknown key", head + "a\n<SPCE>\nb\n", "line 4: '<SPCE>' is not a key"},
        {"two keys a line", head + "ab\n", "line 3: 'ab' holds 2 keys"},
        {"empty line", head + "a\n\nb\n", "line 4: an empty line"},
        {"a carriage return inside a line", head + "a\rb\n", "line 3: byte 13 is not text"},
        {"binary file", "\x89PNG\r\n\x1a\n", "line 1: byte 137 is not text"},
        {"a zero byte", head + std::string("a\n\0\n", 4), "line 4: byte 0 is not text"},
        {"a line of a megabyte", head + std::string(1 << 20, 'a') + "\n",
         "line 3: the line is longer than 64 characters"},
        {"a header over garbage", head + "\x01\xff\n\xfe", "line 3: byte 1 is not text"},
        // A damaged line with a whole line after it is no damaged end.
        {"zero bytes before a key", head + std::string("a\n\0\0b\n", 6),
         "line 4: byte 0 is not text"},
    };
    for (const MalformedCase& malformed : cases) {
        SCOPED_TRACE(malformed.what);
        const ReadBack back = readAll(malformed.text);
        EXPECT_EQ(back.error.rfind(malformed.error, 0), 0U) << back.error;
    }
}

// What a full disk or a power cut leaves at the end: every whole line before
// it is kept, with a warning that names the line, and a writer going on
// starts after them.
TEST_F(RecordingFileTest, ALastLineCutShortKeepsTheKeysBeforeIt) {
    const std::string head1 = "marrowdeep recording 1\nseed 5\n";
    const std::string head2 =
        "marrowdeep recording 2\nrules 1\nstarted 2026-12-17T00:37:22Z\nseed 5\n";
    struct Case {
        const char* what;
        std::string whole;
        std::string cut;
        const char* keys;
        const char* warning;
    };
    // whole is what must survive, and cut is the damage after it. A missing last newline, a
    // trailing carriage return, zero bytes, the lone first byte of a two-byte UTF-8 character and
    // an empty last line all count as a damaged end when nothing whole follows them.
    const Case cases[] = {
        {"a key cut", head2 + "a\n", "<97:22", "a", "line 6: the line is cut short"},
        {"a key whole but for its line end", head1 + "a\n", "b", "a",
         "line 4: the line is cut short"},
        {"cut after a carriage return", head1, "a\r", "", "line 3: the line is cut short"},
        {"cut right after the header", head2, "<SP", "", "line 5: the line is cut short"},
        {"four zero bytes", head2 + "a\n", std::string(4, '\0'), "a",
         "line 6: byte 0 is not text; a recording is a text file; only the end of the file is "
         "damaged"},
        {"a page of zero bytes", head2 + "a\nb\n", std::string(4096, '\0'), "ab",
         "line 7: byte 0 is not text"},
        {"a lone byte of a character", head1 + "a\n", "\xc3", "a", "line 4: byte 195 is not text"},
        {"an empty last line", head2 + "a\n", "\n", "a", "line 6: an empty line"},
        {"zero bytes, then empty lines", head2 + "a\n", std::string("\n\n\0", 3), "a",
         "line 6: an empty line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadBack back = readAll(c.whole + c.cut);
        EXPECT_EQ(back.error, "");
        EXPECT_EQ(back.seed, 5U);
        EXPECT_EQ(keyScriptText(back.keys), c.keys);
        EXPECT_EQ(back.warning.rfind(c.warning, 0), 0U) << back.warning;
        // wholeBytes is the length of the undamaged part, the offset where a writer may go on.
        EXPECT_EQ(back.wholeBytes, c.whole.size());

        std::ofstream(path_, std::ios::binary) << c.whole + c.cut;
        const RecordingFile file = readRecordingFile(path_.string());
        EXPECT_EQ(file.warning, path_.string() + ": " + back.warning);
        {
            // Given a byte count instead of a RecordingStart, the writer goes on in the existing
            // file after that many bytes. The final text shows the damaged tail is gone and the
            // new key follows the last whole line.
            RecordingWriter goingOn(path_.string(), file.wholeBytes);
            goingOn.write({'6', 54});
            EXPECT_TRUE(goingOn.ok()) << goingOn.error();
        }
        EXPECT_EQ(fileText(path_), c.whole + "6\n");
    }
}

TEST(RecordingReaderTest, BothFormatsAreReadAndTheFirstHasNoRulesNorStart) {
    const ReadBack first = readAll("marrowdeep recording 1\nseed 8\n6\n");
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(first.format, 1);
    // A first-format recording reports rules 0 and no start. Rules 17 is read without error, so
    // the reader records the rules version without judging it.
    EXPECT_EQ(first.rules, 0);
    EXPECT_EQ(first.started, "");
    EXPECT_EQ(keyScriptText(first.keys), "6");
    const ReadBack second =
        readAll("marrowdeep recording 2\nrules 17\nstarted 2026-12-17T00:37:22Z\nseed 8\n6\n");
    EXPECT_EQ(second.error, "");
    EXPECT_EQ(second.format, 2);
    EXPECT_EQ(second.rules, 17);
    EXPECT_EQ(second.started, "2026-12-17T00:37:22Z");
    EXPECT_EQ(second.seed, 8U);
    EXPECT_EQ(keyScriptText(second.keys), "6");
}

// Read once, whole: a named pipe gives its recording as a file does, and a
// file far larger than any game is refused rather than held.
TEST_F(RecordingFileTest, APipeIsReadOnceAndAHugeFileIsRefused) {
    const std::string text = "marrowdeep recording 1\nseed 3\na\n<KP5>\n";
    // Opening a named pipe blocks until both ends are open, so the writing thread must start
    // before readRecordingFile and be joined only after it returns.
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    std::thread writer([this, &text] { std::ofstream(path_, std::ios::binary) << text; });
    const RecordingFile piped = readRecordingFile(path_.string());
    writer.join();
    EXPECT_TRUE(piped.ok()) << piped.error;
    EXPECT_EQ(piped.seed, 3U);
    EXPECT_EQ(keyScriptText(piped.keys), "a<KP5>");
    std::filesystem::remove(path_);

    {
        std::ofstream huge(path_, std::ios::binary);
        huge << text;
        const std::string keys(1 << 20, '\n');
        // Megabyte blocks of newlines go on until the count passes LARGEST_RECORDING_BYTES, so the
        // file ends strictly larger than the limit.
        for (std::uint64_t written = 0; written <= LARGEST_RECORDING_BYTES;
             written += keys.size()) {
            huge << keys;
        }
    }
    const RecordingFile refused = readRecordingFile(path_.string());
    EXPECT_TRUE(refused.opened);
    EXPECT_EQ(refused.error, path_.string() + ": larger than 16 MB, which no recording is");
    // A refused file gives back no keys at all, not even those before the limit.
    EXPECT_TRUE(refused.keys.empty());
}

TEST_F(RecordingFileTest, OnlyAFileThatBeginsAsARecordingLooksLikeOne) {
    // Only the opening bytes decide. Version 9 and a header with no newline still look like
    // recordings, a header cut inside its words does not, and a missing file answers false.
    const std::pair<std::string, bool> cases[] = {
        {"marrowdeep recording 1\nseed 3\n", true},
        {"marrowdeep recording 2\n", true},
        {"marrowdeep recording 9", true},
        {"marrowdeep record", false},
        {"BM\x36\x10\0\0", false},
        {"", false},
    };
    for (const auto& [text, looks] : cases) {
        std::ofstream(path_, std::ios::binary) << text;
        EXPECT_EQ(looksLikeRecording(path_.string()), looks) << text;
    }
    EXPECT_FALSE(looksLikeRecording((path_ / "missing").string()));
}

TEST(RecordingReaderTest, LinesEndedAsWindowsEndsThemReadAsTheirKeys) {
    // Carriage returns before each newline are dropped. <KP5> reads as a key with character 0 and
    // number 261, and a bare space line is a space key.
    const ReadBack back = readAll("marrowdeep recording 1\r\nseed 9\r\n6\r\n<KP5>\r\n \n");
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.seed, 9U);
    EXPECT_EQ(keysText(back.keys), keysText({{'6', 54}, {0, 261}, {' ', 32}}));
}

// A stream of the header, then lineCount lines of line, generated as it is
// read; counts what the reader took from it.
class GeneratedRecording : public std::streambuf {
public:
    // The get area starts on the header, so the reader takes the header before the first generated
    // line.
    GeneratedRecording(std::string line, long lineCount)
        : pending_(recordingHeaderText({1, 0})), line_(std::move(line)), linesLeft_(lineCount) {
        setg(pending_.data(), pending_.data(), pending_.data() + pending_.size());
    }
    // Bytes of every buffer already used up, plus how far into the current one the reader has got.
    [[nodiscard]] long long bytesTaken() const { return taken_ + (gptr() - eback()); }

protected:
    int_type underflow() override {
        // By the time underflow runs, the reader has used the whole current buffer, so all of it
        // counts as taken.
        taken_ += egptr() - eback();
        if (linesLeft_ == 0) {
            return traits_type::eof();
        }
        --linesLeft_;
        // The buffer is replaced, not added to, so the stream never holds more than one line
        // however many it yields.
        pending_ = line_;
        setg(pending_.data(), pending_.data(), pending_.data() + pending_.size());
        return traits_type::to_int_type(pending_.front());
    }

private:
    std::string pending_;
    std::string line_;
    long linesLeft_;
    long long taken_ = 0;
};

TEST(RecordingReaderTest, AnyLengthIsReadInBoundedMemory) {
    GeneratedRecording longGame("<97:225>\n", 300000);
    std::istream longIn(&longGame);
    RecordingReader longReader(longIn);
    const long long before = heldBytes.load();
    // Resetting the peak to the current total makes the bound below measure only what reading
    // adds.
    peakBytes = before;
    long keys = 0;
    while (longReader.next()) {
        ++keys;
    }
    EXPECT_EQ(longReader.error(), "");
    EXPECT_EQ(keys, 300000);
    EXPECT_LT(peakBytes.load() - before, 4096) << "bytes held at most while reading";

    // A single line of a gigabyte: the reader stops after the longest line.
    GeneratedRecording hugeLine(std::string(1 << 20, 'a'), 1024);
    std::istream hugeIn(&hugeLine);
    RecordingReader hugeReader(hugeIn);
    EXPECT_FALSE(hugeReader.next());
    EXPECT_EQ(hugeReader.error().rfind("line 5: the line is longer", 0), 0U);
    EXPECT_LE(hugeLine.bytesTaken(),
              recordingHeaderText({1, 0}).size() + LONGEST_RECORDING_LINE + 1);
}

} // namespace
