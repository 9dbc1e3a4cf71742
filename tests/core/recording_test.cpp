/*
 * Tests recording files. RecordingWriter writes a versioned header, a seed line and one line per
 * key, and each key reaches the file as soon as it is written. RecordingReader hands back one key
 * per next() until the end, or until a fault whose error names the line and the reason.
 * checkRecordingFile does a whole-file check. A global replacement of operator new and delete
 * counts the bytes held on the heap, so one test can show that reading needs bounded memory
 * however long the recording.
 */
#include "core/recording.h"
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
#include <vector>

// Bytes the program holds on the heap now, and the most since the last reset,
// to show that reading holds no more however long the recording.
std::atomic<long long> heldBytes{0};
// Tests set this to the current held count before the stretch they measure.
std::atomic<long long> peakBytes{0};

namespace {

// Each block starts with its size, so that freeing it can count.
constexpr std::size_t BLOCK_HEADER = alignof(std::max_align_t);

} // namespace

void* operator new(std::size_t size) {
    // The size is stored in the extra header bytes in front of the block; a header of
    // alignof(max_align_t) keeps the returned pointer as aligned as malloc's.
    auto* block = static_cast<unsigned char*>(std::malloc(size + BLOCK_HEADER));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    // The peak is raised by compare-exchange: a failed exchange reloads peak, and the loop ends
    // once the peak is at least held, even if another thread raised it.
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
    // The size stored by operator new is read back here, so the held count drops by exactly what
    // was added.
    unsigned char* block = static_cast<unsigned char*>(pointer) - BLOCK_HEADER;
    heldBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

// Sized delete ignores the size it is given and uses the stored one, so both forms count alike.
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace {

struct ReadBack {
    std::uint32_t seed = 0;
    std::vector<KeyEvent> keys;
    std::string error;
};

// Reads keys until next() returns none, then takes the seed and the error text, which is empty
// when the file ended cleanly.
[[nodiscard]] ReadBack readAll(const std::string& text) {
    std::istringstream in(text);
    RecordingReader reader(in);
    ReadBack back;
    while (const std::optional<KeyEvent> key = reader.next()) {
        back.keys.push_back(*key);
    }
    back.seed = reader.seed();
    back.error = reader.error();
    return back;
}

[[nodiscard]] std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

class RecordingFileTest : public ::testing::Test {
protected:
    // The name of each test goes into the file name, so tests never share a file; TearDown removes
    // it.
    void SetUp() override {
        path_ =
            std::filesystem::temp_directory_path() /
            ("marrowdeep_recording_" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".rec");
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::filesystem::path path_;
};

// Every key the game can be handed, odd ones from random keys included.
const std::vector<KeyEvent> ODD_AND_PLAIN_KEYS = {
    {' ', 32},  {'m', 109},  {'M', 109}, {'>', 46},  {'<', 44}, {27, 27},
    {13, 271},  {0, 276},    {0, 0},     {'a', 276}, {-31, 97}, {'\t', 9},
    {127, 127}, {-128, 400}, {'5', 261}, {0, 65535}, {'<', 60}, {' ', 0},
};

// The writer lives in an inner scope so that it is closed before the file is read. The largest
// seed is used, and the start shows that space is written as <SPACE> while M and m are written as
// themselves, even though their key codes match.
TEST_F(RecordingFileTest, EveryKeyWrittenIsReadBackAsItWas) {
    {
        RecordingWriter writer(path_.string(), 4294967295U);
        ASSERT_TRUE(writer.ok()) << writer.error();
        for (const KeyEvent& key : ODD_AND_PLAIN_KEYS) {
            writer.write(key);
        }
        ASSERT_TRUE(writer.ok()) << writer.error();
    }
    const std::string text = readFile(path_);
    const std::string start = "marrowdeep recording 1\nseed 4294967295\n<SPACE>\nm\nM\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    const ReadBack back = readAll(text);
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.seed, 4294967295U);
    EXPECT_EQ(keysText(back.keys), keysText(ODD_AND_PLAIN_KEYS));
}

// A crash or a killed process must leave every key handed to the game.
TEST_F(RecordingFileTest, EachKeyIsInTheFileAsSoonAsItIsWritten) {
    // The file is read while the writer is still open, so only a flush after each key can make
    // these checks pass.
    RecordingWriter writer(path_.string(), 7);
    writer.write({'6', 54});
    EXPECT_EQ(readFile(path_), "marrowdeep recording 1\nseed 7\n6\n");
    writer.write({0, 276});
    EXPECT_EQ(readFile(path_), "marrowdeep recording 1\nseed 7\n6\n<LEFT>\n");
}

TEST_F(RecordingFileTest, FilesThatCannotBeCreatedOrWrittenAreRefusedWithTheReason) {
    // path_ is not a folder, so a file under it cannot be created; the error must give both the
    // reason and the file name.
    const RecordingWriter inMissingFolder((path_ / "no" / "such.rec").string(), 1);
    EXPECT_FALSE(inMissingFolder.ok());
    EXPECT_NE(inMissingFolder.error().find("cannot create"), std::string::npos);
    EXPECT_NE(inMissingFolder.error().find("such.rec"), std::string::npos);
    // /dev/full opens but fails every write, so the fault shows up only once a key is written.
    if (std::filesystem::exists("/dev/full")) {
        RecordingWriter full("/dev/full", 1);
        full.write({'a', 97});
        EXPECT_FALSE(full.ok());
        EXPECT_NE(full.error().find("cannot write /dev/full"), std::string::npos) << full.error();
    }
}

TEST_F(RecordingFileTest, ACheckReadsTheWholeFileAndNamesItInItsError) {
    // The ofstream is a temporary, so the text is written and the file closed before the check
    // reads it.
    std::ofstream(path_, std::ios::binary) << "marrowdeep recording 1\nseed 12\na\n<SPACE>\n";
    const RecordingCheck good = checkRecordingFile(path_.string());
    EXPECT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.seed, 12U);
    EXPECT_EQ(good.keys, 2);

    std::ofstream(path_, std::ios::binary) << "marrowdeep recording 1\nseed 12\na\n<SPCE>\n";
    const RecordingCheck bad = checkRecordingFile(path_.string());
    EXPECT_TRUE(bad.opened);
    EXPECT_EQ(bad.error, path_.string() + ": line 4: '<SPCE>' is not a key");

    // A missing file and a folder both fail to open; rfind at 0 checks only the prefix, because
    // the reason after it comes from the system.
    for (const std::filesystem::path& unreadable : {path_ / "missing", path_.parent_path()}) {
        const RecordingCheck check = checkRecordingFile(unreadable.string());
        EXPECT_FALSE(check.opened);
        EXPECT_EQ(check.error.rfind("cannot open " + unreadable.string() + ": ", 0), 0U)
            << check.error;
    }
}

struct MalformedCase {
    const char* what;
    std::string text;
    const char* error;
};

// Each error is matched as a prefix, so the reader may add detail after it. 4294967296 is one past
// the largest seed, and the megabyte line tests the 64-character limit.
TEST(RecordingReaderTest, AFaultStopsTheReaderWithItsLineAndReason) {
    const std::string head = "marrowdeep recording 1\nseed 5\n";
    const MalformedCase cases[] = {
        {"empty file", "", "line 1: the file is empty"},
        {"not a recording", "hello\n", "line 1: 'hello' is not a recording's header"},
        {"another version", "marrowdeep recording 2\nseed 5\n",
         "line 1: a recording of version '2'; this game reads version 1"},
        {"header cut short", "marrowdeep record", "line 1: the line is cut short"},
        {"no seed line", "marrowdeep recording 1\n", "line 2: the recording ends before its seed"},
        {"seed too large", "marrowdeep recording 1\nseed 4294967296\n",
         "line 2: 'seed 4294967296' is not a seed line"},
        {"seed not a number", "marrowdeep recording 1\nseed -3\n", "line 2: 'seed -3' is not"},
        {"seed missing", "marrowdeep recording 1\nseed \n", "line 2: 'seed ' is not"},
        {"unknown key", head + "a\n<SPCE>\nb\n", "line 4: '<SPCE>' is not a key"},
        {"two keys a line", head + "ab\n", "line 3: 'ab' holds 2 keys"},
        {"empty line", head + "a\n\nb\n", "line 4: an empty line"},
        {"last line cut short", head + "a\n<97:22", "line 4: the line is cut short"},
        {"cut after a carriage return", head + "a\r", "line 3: the line is cut short"},
        {"a carriage return inside a line", head + "a\rb\n", "line 3: byte 13 is not text"},
        {"binary file", "\x89PNG\r\n\x1a\n", "line 1: byte 137 is not text"},
        {"a zero byte", head + std::string("a\n\0\n", 4), "line 4: byte 0 is not text"},
        {"a line of a megabyte", head + std::string(1 << 20, 'a') + "\n",
         "line 3: the line is longer than 64 characters"},
        {"a header over garbage", head + "\x01\xff\xfe", "line 3: byte 1 is not text"},
    };
    for (const MalformedCase& malformed : cases) {
        SCOPED_TRACE(malformed.what);
        const ReadBack back = readAll(malformed.text);
        EXPECT_EQ(back.error.rfind(malformed.error, 0), 0U) << back.error;
    }
}

// CRLF endings are accepted, a bare LF may follow them, and a line holding only a space is the
// space key.
TEST(RecordingReaderTest, LinesEndedAsWindowsEndsThemReadAsTheirKeys) {
    const ReadBack back = readAll("marrowdeep recording 1\r\nseed 9\r\n6\r\n<KP5>\r\n \n");
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.seed, 9U);
    EXPECT_EQ(keysText(back.keys), keysText({{'6', 54}, {0, 261}, {' ', 32}}));
}

// A stream of the header, then lineCount lines of line, generated as it is
// read; counts what the reader took from it.
class GeneratedRecording : public std::streambuf {
public:
    // The header is the first get area; after it, underflow refills the buffer with line,
    // lineCount times.
    GeneratedRecording(std::string line, long lineCount)
        : pending_(recordingHeaderText(1)), line_(std::move(line)), linesLeft_(lineCount) {
        setg(pending_.data(), pending_.data(), pending_.data() + pending_.size());
    }
    // Counts the whole earlier buffers plus the read position in the current one.
    [[nodiscard]] long long bytesTaken() const { return taken_ + (gptr() - eback()); }

protected:
    int_type underflow() override {
        // underflow is called once the get area is used up, so the whole previous buffer counts as
        // taken.
        taken_ += egptr() - eback();
        if (linesLeft_ == 0) {
            return traits_type::eof();
        }
        --linesLeft_;
        pending_ = line_;
        // The get pointers are set again after each assignment, since pending_'s data may have
        // moved.
        setg(pending_.data(), pending_.data(), pending_.data() + pending_.size());
        // The first byte is returned without moving the read position, as underflow requires.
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
    // Setting the peak to the current count after the reader is built measures only what reading
    // 300000 keys holds, which must stay under 4096 bytes.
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
    EXPECT_EQ(hugeReader.error().rfind("line 3: the line is longer", 0), 0U);
    // The reader takes at most the header, the longest allowed line and one byte more, so it stops
    // as soon as the line is too long.
    EXPECT_LE(hugeLine.bytesTaken(), recordingHeaderText(1).size() + LONGEST_RECORDING_LINE + 1);
}

} // namespace
