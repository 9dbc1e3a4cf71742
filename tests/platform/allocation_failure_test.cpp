// Running out of memory while the game starts and builds its first level:
// every C++ allocation of that run is failed in turn, one run each, and every
// run must end in the fatal error box saying "bad allocation", with exit code
// 1, nothing leaked and nothing broken. Memory the video library takes with
// malloc is out of reach here; only operator new is counted.
//
// One process plays the run with every allocation granted; at each counted
// allocation it forks, and the copy fails that allocation and plays on to the
// end. So the runs share their common start instead of repeating it.
//
// This file replaces the global operator new and delete, so it must stay the
// only file of its executable that does.

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "game/game.h"
#include "platform/entry.h"
#include "state/creature.h"
#include "state/dungeon.h"
#include "support/display_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define MARROWDEEP_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARROWDEEP_LEAK_CHECK 1
#endif
#endif
#ifdef MARROWDEEP_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// -- the run's outcome, as one fixed-size record per failed allocation

// What one run saw; plain data, sent whole through a pipe.
struct RunReport {
    bool failureInjected = false;
    bool quietFailure = false; // the failed allocation was a nothrow one
    bool firstLevelBuilt = false;
    bool displayShutDown = false;
    bool leaked = false;
    int exitCode = -1;
    int boxesShown = 0;
    char caption[64] = {};
    char message[512] = {};
};

struct Record {
    long failedAllocation = 0; // 0: the run in which none failed
    bool reported = false;     // the run's report arrived
    bool exitedCleanly = false;
    int waitStatus = 0;
    RunReport report;
};

// -- counting and failing; plain globals, as operator new must not allocate

bool counting = false;
long allocationsCounted = 0;
long firstToFail = 0;
long lastToFail = 0;
bool failureInjected = false;
bool quietFailure = false;
int recordChannel = -1; // to the test, written by the run that fails none
int reportChannel = -1; // from a failing copy to the run that forked it

RunReport report;

[[nodiscard]] bool writeWhole(int channel, const void* data, size_t size) {
    return write(channel, data, size) == static_cast<ssize_t>(size);
}

// Reads until the writer closes; false unless exactly size bytes came.
[[nodiscard]] bool readWhole(int channel, void* data, size_t size) {
    size_t got = 0;
    for (;;) {
        char buffer[sizeof(RunReport) + 1];
        const ssize_t part = read(channel, buffer, sizeof buffer);
        if (part <= 0) {
            return got == size;
        }
        if (got + static_cast<size_t>(part) <= size) {
            std::memcpy(static_cast<char*>(data) + got, buffer, static_cast<size_t>(part));
        }
        got += static_cast<size_t>(part);
    }
}

// Forks at the current allocation. Returns true in the copy, which is to fail
// it; the original waits for the copy, passes its record on and goes on with
// the allocation granted. After a copy that crashed or leaked it stops, so
// that the diagnostic file keeps what the copy wrote.
bool failInACopy() {
    int channel[2];
    if (pipe(channel) != 0) {
        _exit(5);
    }
    // The diagnostic file is opened for appending: emptied, it starts over.
    if (ftruncate(STDERR_FILENO, 0) != 0) {
        _exit(6);
    }
    const pid_t copy = fork();
    if (copy < 0) {
        _exit(7);
    }
    if (copy == 0) {
        close(channel[0]);
        reportChannel = channel[1];
        return true;
    }
    close(channel[1]);
    Record record;
    record.failedAllocation = allocationsCounted;
    record.reported = readWhole(channel[0], &record.report, sizeof record.report);
    close(channel[0]);
    while (waitpid(copy, &record.waitStatus, 0) < 0 && errno == EINTR) {
    }
    record.exitedCleanly = WIFEXITED(record.waitStatus) && WEXITSTATUS(record.waitStatus) == 0;
    if (!writeWhole(recordChannel, &record, sizeof record)) {
        _exit(8);
    }
    if (!record.reported || !record.exitedCleanly || record.report.leaked) {
        _exit(0);
    }
    return false;
}

void* rawAllocate(std::size_t size, std::size_t alignment) {
    if (size == 0) {
        size = 1;
    }
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        return std::malloc(size);
    }
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// What a standard operator new does when memory runs out: call the new
// handler (the game's throws "bad allocation"), or throw std::bad_alloc when
// there is none.
void outOfMemory() {
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
        throw std::bad_alloc();
    }
    handler();
}

void* allocate(std::size_t size, std::size_t alignment) {
    if (counting) {
        ++allocationsCounted;
        if (!failureInjected && allocationsCounted >= firstToFail &&
            allocationsCounted <= lastToFail && failInACopy()) {
            failureInjected = true;
            outOfMemory();
        }
    }
    for (;;) {
        if (void* memory = rawAllocate(size, alignment)) {
            return memory;
        }
        outOfMemory();
    }
}

void* allocateQuietly(std::size_t size, std::size_t alignment) noexcept {
    const bool failedBefore = failureInjected;
    try {
        return allocate(size, alignment);
    } catch (...) {
        quietFailure = failureInjected && !failedBefore;
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateQuietly(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateQuietly(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateQuietly(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateQuietly(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

// -- the run

// The box's text kept without allocating.
void recordBox(const std::string& caption, const std::string& message) {
    ++report.boxesShown;
    std::snprintf(report.caption, sizeof report.caption, "%s", caption.c_str());
    std::snprintf(report.message, sizeof report.message, "%s", message.c_str());
}

void closeWindow() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    eventFilter(&event);
}

// The real game, played as far as its first level: the title page waits,
// SPACE builds the level, then the player closes the window.
class FirstLevelRun : public Game {
public:
    void update(bool keyAvailable, const KeyEvent* key) {
        Game::update(keyAvailable, key);
        if (!keyAvailable) {
            sendKeyDown(SDLK_SPACE, ' ');
            return;
        }
        report.firstLevelBuilt = world().player != nullptr && world().player->map == &world();
        closeWindow();
    }
};

constexpr std::uint32_t SEED = 20240611;

// Plays the run, failing (in copies) each counted allocation from first to
// last, and sends a record for each, then one for the run itself, to
// channel. Diagnostic output goes to the file. Never returns.
[[noreturn]] void playRun(long first, long last, int channel, const std::string& diagnostics) {
    const int file = open(diagnostics.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    if (file < 0 || dup2(file, STDERR_FILENO) < 0) {
        _exit(4);
    }
    close(file);
    const DisplayConfig config = testDisplayConfig();
    setFatalErrorBox(recordBox);
    seedRandom(SEED);
    recordChannel = channel;
    firstToFail = first;
    lastToFail = last;

    counting = true;
    report.exitCode = runProgram<FirstLevelRun>(config);
    counting = false;

    report.failureInjected = failureInjected;
    report.quietFailure = quietFailure;
    report.displayShutDown = !consoleAllocated() && theDisplay.screen == nullptr &&
                             theDisplay.font.sourceSurface == nullptr &&
                             theDisplay.font.scaledSurface == nullptr;
    // What the process-wide records still hold is reachable from them; let it
    // go, so that anything they were the last to point at shows as a leak.
    resetTaskStack();
    resetMessageLog();
#ifdef MARROWDEEP_LEAK_CHECK
    report.leaked = __lsan_do_recoverable_leak_check() != 0;
#endif
    if (failureInjected) {
        _exit(writeWhole(reportChannel, &report, sizeof report) ? 0 : 3);
    }
    Record own;
    own.reported = true;
    own.exitedCleanly = true;
    own.report = report;
    _exit(writeWhole(recordChannel, &own, sizeof own) ? 0 : 3);
}

std::string describe(const Record& record) {
    std::string text = record.failedAllocation == 0
                           ? std::string("the run with no failure")
                           : "allocation " + std::to_string(record.failedAllocation);
    if (WIFSIGNALED(record.waitStatus)) {
        text += ", killed by signal " + std::to_string(WTERMSIG(record.waitStatus));
    } else if (!record.exitedCleanly) {
        text += ", exit status " + std::to_string(WEXITSTATUS(record.waitStatus));
    }
    return text;
}

std::string fileText(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(file);
    }
    return text;
}

class AllocationFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadlessVideo();
        diagnostics_ = testing::TempDir() + "marrowdeep_allocation_failure_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(getpid()) + ".txt";
    }
    void TearDown() override { std::remove(diagnostics_.c_str()); }

    // The records of a run that fails, in turn, allocations first to last;
    // the run in which none failed comes last, unless a copy crashed or
    // leaked. Diagnostics holds what the last copy wrote.
    std::vector<Record> play(long first, long last) {
        std::vector<Record> records;
        int channel[2];
        if (pipe(channel) != 0) {
            ADD_FAILURE() << "no pipe";
            return records;
        }
        std::fflush(nullptr);
        const pid_t player = fork();
        if (player == 0) {
            close(channel[0]);
            playRun(first, last, channel[1], diagnostics_);
        }
        close(channel[1]);
        Record record;
        while (readExactly(channel[0], &record)) {
            records.push_back(record);
        }
        close(channel[0]);
        int status = 0;
        waitpid(player, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the run that fails none ended with status " << status << "\n"
            << fileText(diagnostics_);
        diagnostics = fileText(diagnostics_);
        return records;
    }

    std::string diagnostics;

private:
    static bool readExactly(int channel, Record* record) {
        size_t got = 0;
        auto* bytes = reinterpret_cast<char*>(record);
        while (got < sizeof *record) {
            const ssize_t part = read(channel, bytes + got, sizeof *record - got);
            if (part <= 0) {
                return false;
            }
            got += static_cast<size_t>(part);
        }
        return true;
    }

    std::string diagnostics_;
};

const std::string BAD_ALLOCATION_BOX =
    "An error has occurred:\nbad allocation\n\n'Marrowdeep' is shutting down.";

// Checks one failed allocation's run: a normal end through the box, or, for
// a nothrow allocation the library copes without, a normal run.
void expectEndedInTheBox(const Record& record, const std::string& diagnostics) {
    const RunReport& seen = record.report;
    ASSERT_TRUE(record.reported && record.exitedCleanly) << describe(record) << "\n" << diagnostics;
    ASSERT_TRUE(seen.failureInjected) << describe(record);
    EXPECT_FALSE(seen.leaked) << describe(record) << "\n" << diagnostics;
    EXPECT_TRUE(seen.displayShutDown) << describe(record);
    if (seen.quietFailure) {
        EXPECT_EQ(seen.exitCode, EXIT_CLOSED) << describe(record);
        EXPECT_EQ(seen.boxesShown, 0) << describe(record) << ": " << seen.message;
        return;
    }
    EXPECT_EQ(seen.exitCode, EXIT_FAILED) << describe(record);
    EXPECT_EQ(seen.boxesShown, 1) << describe(record);
    EXPECT_EQ(std::string(seen.caption), "Marrowdeep") << describe(record);
    EXPECT_EQ(std::string(seen.message), BAD_ALLOCATION_BOX) << describe(record);
}

void expectTheFirstLevelAndAQuietClose(const Record& record, const std::string& diagnostics) {
    const RunReport& seen = record.report;
    EXPECT_EQ(record.failedAllocation, 0);
    EXPECT_FALSE(seen.failureInjected);
    EXPECT_TRUE(seen.firstLevelBuilt);
    EXPECT_EQ(seen.exitCode, EXIT_CLOSED);
    EXPECT_EQ(seen.boxesShown, 0) << seen.message;
    EXPECT_TRUE(seen.displayShutDown);
    EXPECT_FALSE(seen.leaked) << diagnostics;
}

TEST_F(AllocationFailureTest, EveryAllocationOfTheStartAndTheFirstLevelFailsIntoTheBox) {
    const std::vector<Record> records = play(1, LONG_MAX);
    long expected = 1;
    for (const Record& record : records) {
        if (record.failedAllocation == 0) {
            break;
        }
        ASSERT_EQ(record.failedAllocation, expected++);
        expectEndedInTheBox(record, diagnostics);
        if (HasFailure()) {
            return;
        }
    }
    ASSERT_EQ(records.size(), static_cast<size_t>(expected)) << diagnostics;
    expectTheFirstLevelAndAQuietClose(records.back(), diagnostics);
}

// The configuration's copy failed before the out-of-memory handler was set: "std::bad_alloc".
TEST_F(AllocationFailureTest, TheVeryFirstAllocationAlreadySaysBadAllocation) {
    const std::vector<Record> records = play(1, 1);
    ASSERT_EQ(records.size(), 2u) << diagnostics;
    expectEndedInTheBox(records[0], diagnostics);
    expectTheFirstLevelAndAQuietClose(records[1], diagnostics);
}

} // namespace
