/*
 * Runs the headless program as a child process and checks its command-line errors, text and JSON
 * frames, summaries, key scripts, recordings and replays. runRunner single-quotes every argument
 * into a shell command. It reads standard output through popen, while standard error goes to a
 * temporary file that is read back once the child exits. Tests split the streams into lines;
 * summaryOf takes the last line of standard error. Golden frames come from the source tree, and
 * recordings are written in a ScratchFolder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/rules_version.h"
#include "records/recording.h"
#include "support/scratch_folder.h"

namespace {

// MARROWDEEP_UPDATE_GOLDEN=1 rewrites the golden frames from the current game.
constexpr char UPDATE_GOLDEN_VARIABLE[] = "MARROWDEEP_UPDATE_GOLDEN";

// exitCode stays -1 when the program could not be started or did not exit normally.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

[[nodiscard]] std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Single quotes stop the shell from expanding anything. An embedded quote closes the quoting, adds
// an escaped quote and reopens it, so it's becomes 'it'\''s'.
[[nodiscard]] std::string quoted(const std::string& argument) {
    std::string text = "'";
    for (const char character : argument) {
        text += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return text + "'";
}

// The build directory: from ctest, or else the one this test was built in
// (the test lives in its tests folder).
[[nodiscard]] std::string binaryDirectory() {
    const std::string fromCtest = environment("MARROWDEEP_BINARY_DIR");
    if (!fromCtest.empty()) {
        return fromCtest;
    }
    std::error_code error;
    // /proc/self/exe is this test binary; two parent_path calls step from its tests folder up to
    // the build directory. Where it cannot be read, the empty result makes runRunner fail the
    // test.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().parent_path().string();
}

// Runs the program with arguments, collecting both streams and the exit code.
[[nodiscard]] RunResult runRunner(const std::vector<std::string>& arguments) {
    RunResult result;
    const std::string binaryDir = binaryDirectory();
    if (binaryDir.empty()) {
        ADD_FAILURE() << "MARROWDEEP_BINARY_DIR is not set; run the tests through ctest";
        return result;
    }
    // mkstemp replaces the XXXXXX in place and creates the file. It is closed at once because only
    // its name is needed, for the shell redirection below.
    char errPath[] = "/tmp/marrowdeep-runner-XXXXXX";
    const int errFile = mkstemp(errPath);
    if (errFile < 0) {
        ADD_FAILURE() << "no temporary file";
        return result;
    }
    close(errFile);
    std::string command = quoted(binaryDir + "/tools/headless/marrowdeep-headless");
    for (const std::string& argument : arguments) {
        // Appended: GCC 12 takes " " + string for an overlapping copy in Release.
        command += ' ';
        command += quoted(argument);
    }
    // popen gives a single stream, so standard error is redirected into the file and read after
    // the child ends.
    command += " 2>" + quoted(errPath);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return result;
    }
    char buffer[4096];
    size_t read = 0;
    // Reads until end of file, which comes when the child closes its output.
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, read);
    }
    const int status = pclose(pipe);
    // A child killed by a signal reports -1, so every exit-code check on it fails.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = fileText(errPath);
    std::remove(errPath);
    return result;
}

[[nodiscard]] std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    std::string line;
    // getline drops each newline; a last line without one is still kept, and a trailing newline
    // adds no empty line.
    while (std::getline(stream, line)) {
        result.push_back(line);
    }
    return result;
}

TEST(HeadlessRunnerTest, BadCommandLinesExitWithTwoAndTheUsage) {
    // Each line breaks the command-line rules in its own way, and every one must give exit code 2,
    // nothing on standard output and the usage on standard error. 4294967296 is one past the
    // largest 32-bit unsigned value.
    const std::vector<std::vector<std::string>> badLines = {
        {"--seed"},
        {"--seed", "seven"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "7", "--format", "html"},
        {"--seed", "7", "--keys"},
        {"--seed", "7", "--colour"},
        {"7"},
        {"--fuzz", "100"},
        {"--seed", "7", "--fuzz", "many"},
        {"--seed", "7", "--fuzz", "-5"},
        {"--seed", "7", "--fuzz"},
        {"--replay"},
        {"--replay", "game.rec", "--seed", "7"},
        {"--replay", "/no/such/game.rec"},
        {"--seed", "7", "--record", "/no/such/folder/game.rec"},
        {"--seed", "7", "--at", "3"},
        {"--replay", "game.rec", "--at", "last"},
    };
    for (const std::vector<std::string>& arguments : badLines) {
        SCOPED_TRACE(arguments.back());
        const RunResult result = runRunner(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.empty());
        EXPECT_NE(result.err.find("usage: marrowdeep-headless --seed N"), std::string::npos)
            << result.err;
    }
}

TEST(HeadlessRunnerTest, AMalformedKeyScriptStopsTheRunBeforeItStarts) {
    // <SPCE> is no key name; the error must quote it, and no frame is printed.
    const RunResult result = runRunner({"--seed", "7", "--keys", "  <SPCE> "});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("<SPCE>"), std::string::npos) << result.err;
}

TEST(HeadlessRunnerTest, OneSpaceLeavesTheTitleForTheFirstLevel) {
    const RunResult result = runRunner({"--seed", "7", "--keys", " "});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> rows = lines(result.out);
    // A frame is 40 rows of 56 characters, each a printable ASCII character from space to '~'. The
    // last row is the status line, which starts with "hp:" and shows depth 1.
    ASSERT_EQ(rows.size(), 40U);
    for (const std::string& row : rows) {
        ASSERT_EQ(row.size(), 56U) << row;
        ASSERT_EQ(row.find_first_not_of(
                      " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                      "abcdefghijklmnopqrstuvwxyz{|}~"),
                  std::string::npos)
            << row;
    }
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(rows[39].rfind("hp:", 0), 0U) << rows[39];
    EXPECT_NE(rows[39].find("dlvl:1 "), std::string::npos) << rows[39];
    EXPECT_NE(result.out.find('@'), std::string::npos) << "the player stands on the level";
}

TEST(HeadlessRunnerTest, JsonHoldsTheSameRowsAndEveryCell) {
    const std::vector<std::string> game = {"--seed", "7", "--keys", " "};
    const RunResult text = runRunner(game);
    std::vector<std::string> jsonArguments = game;
    jsonArguments.insert(jsonArguments.end(), {"--format", "json"});
    const RunResult json = runRunner(jsonArguments);
    ASSERT_EQ(json.exitCode, 0) << json.err;

    // The expected strings are the text rows with '"' and '\' escaped, joined with no separators,
    // so they compare with the literals pulled from the JSON whatever its spacing.
    std::string rows;
    for (const std::string& row : lines(text.out)) {
        std::string escaped;
        for (const char character : row) {
            if (character == '"' || character == '\\') {
                escaped += '\\';
            }
            escaped += character;
        }
        rows += "\"" + escaped + "\"";
    }
    // Every string literal between "rows" and "cells" is one row.
    const size_t rowsStart = json.out.find("\"rows\":") + 7;
    // The 7 skips the seven characters of "rows":, and the part ends where "cells" begins.
    const std::string rowsPart = json.out.substr(rowsStart, json.out.find("\"cells\"") - rowsStart);
    // A JSON string literal: quotes around any run of characters that are neither quote nor
    // backslash, or backslash escapes, so an escaped quote does not end it.
    const std::regex stringPattern(R"("(?:[^"\\]|\\.)*")");
    std::string jsonRows;
    for (auto it = std::sregex_iterator(rowsPart.begin(), rowsPart.end(), stringPattern);
         it != std::sregex_iterator(); ++it) {
        jsonRows += it->str();
    }
    EXPECT_EQ(jsonRows, rows);

    const std::string cellsPart = json.out.substr(json.out.find("\"cells\""));
    // Each cell is an array of seven numbers of one to three digits; one cell per character gives
    // 40 × 56 = 2240.
    const std::regex cellPattern(R"(\[\d{1,3}(,\d{1,3}){6}\])");
    const auto cells =
        std::distance(std::sregex_iterator(cellsPart.begin(), cellsPart.end(), cellPattern),
                      std::sregex_iterator());
    EXPECT_EQ(cells, 40 * 56);
}

TEST(HeadlessRunnerTest, ASeedAndKeysReplayTheGoldenFrame) {
    // The title, the first messages, a walk, the help page opened and left,
    // and a fight with a beetle on the first level of seed 7.
    const std::string keys = "    6699?<ESC>22 2 2 2 ";
    const std::string golden =
        environment("MARROWDEEP_SOURCE_DIR") + "/tests/tools/data/seed7_walk.golden";
    const RunResult result = runRunner({"--seed", "7", "--keys", keys});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // With MARROWDEEP_UPDATE_GOLDEN set to anything non-empty, the output becomes the new golden
    // file and the test is skipped instead of compared.
    if (!environment(UPDATE_GOLDEN_VARIABLE).empty()) {
        // The temporary ofstream writes and closes the file at the end of this statement, before
        // the skip.
        std::ofstream(golden, std::ios::binary) << result.out;
        GTEST_SKIP() << "rewrote " << golden;
    }
    const std::string expected = fileText(golden);
    // fileText gives empty text for a missing or unreadable file, so that case is reported apart
    // from a mismatch.
    ASSERT_FALSE(expected.empty()) << "no golden frame at " << golden;
    EXPECT_EQ(result.out, expected);
}

// The last line on standard error sums the run up for scripts.
[[nodiscard]] std::string summaryOf(const RunResult& result) {
    const std::vector<std::string> errLines = lines(result.err);
    return errLines.empty() ? std::string() : errLines.back();
}

TEST(HeadlessRunnerTest, TheLastLineOnStandardErrorSumsTheRunUp) {
    // " 66" is three keys, hence "keys":3. Turns and decline match any digits, while depth stays 1
    // and the game is still playing.
    const RunResult result = runRunner({"--seed", "7", "--keys", " 66"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::regex summary(
        R"(\{"keys":3,"turns":\d+,"depth":1,"outcome":"playing","decline":\d+\})");
    EXPECT_TRUE(std::regex_match(summaryOf(result), summary)) << summaryOf(result);
}

// Once he is dead, the decline reported is the last the status line showed.
TEST(HeadlessRunnerTest, TheBotPlaysToTheEndAndTheSummaryKeepsTheLastDecline) {
    const RunResult result = runRunner({"--seed", "3", "--bot", "--check"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::smatch match;
    const std::string summary = summaryOf(result);
    // The leading .* skips the earlier fields; group 2 captures the decline digits.
    const std::regex ended(R"re(.*"outcome":"(dead|won)","decline":(\d+)\})re");
    ASSERT_TRUE(std::regex_match(summary, match, ended)) << summary;
    const std::vector<std::string> rows = lines(result.out);
    ASSERT_EQ(rows.size(), 40U);
    // The status row must show that decline followed by a space from offset 22: decline 7 must
    // appear as "7 ", not as the start of a longer number.
    EXPECT_EQ(rows[39].substr(22, match[2].length() + 1), match[2].str() + " ") << rows[39];
}

TEST(HeadlessRunnerTest, EveryMessageShownFollowsTheFrame) {
    const RunResult result = runRunner({"--seed", "7", "--keys", " ", "--messages"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> rows = lines(result.out);
    // --messages adds one line after the 40 frame rows, holding the messages shown.
    ASSERT_EQ(rows.size(), 41U);
    EXPECT_EQ(rows[40], "You enter the cave.  It's cold and dark, and the floor is slimy.  Brings "
                        "back memories...");
}

// Random keys written down replay the same game.
TEST(HeadlessRunnerTest, PrintedKeysReplayARandomRun) {
    const RunResult fuzzed = runRunner({"--seed", "5", "--fuzz", "400", "--print-keys"});
    ASSERT_EQ(fuzzed.exitCode, 0) << fuzzed.err;
    const std::vector<std::string> rows = lines(fuzzed.out);
    ASSERT_EQ(rows.size(), 41U);
    const RunResult replayed = runRunner({"--seed", "5", "--keys", rows[40]});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    // The replay prints only the frame, so it must equal the fuzzed output minus the key line and
    // its newline.
    EXPECT_EQ(replayed.out, fuzzed.out.substr(0, fuzzed.out.size() - rows[40].size() - 1));
    EXPECT_EQ(summaryOf(replayed), summaryOf(fuzzed));
}

// Two processes (and so two memory layouts) play the same long game: the
// same hash for every frame, the same messages.
TEST(HeadlessRunnerTest, TheSameSeedAndKeysGiveTheSameFramesInAnyProcess) {
    // --bot with --fuzz 5000 makes a long game; both streams, summary included, must match byte
    // for byte.
    const std::vector<std::string> run = {"--seed",         "42",        "--bot", "--fuzz", "5000",
                                          "--frame-hashes", "--messages"};
    const RunResult first = runRunner(run);
    const RunResult second = runRunner(run);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    // The output must start with at least two lines of 16 hex digits, one hash per frame.
    EXPECT_TRUE(std::regex_search(first.out, std::regex("^[0-9a-f]{16}\n[0-9a-f]{16}\n")));
}

// A game written with --record replays with --replay as it was played: every
// frame and message, and the runner's other options with it.
TEST(HeadlessRunnerTest, ARecordedGameReplaysFrameForFrame) {
    const ScratchFolder scratch;
    const std::string path = (scratch.path() / "seed5.rec").string();
    const RunResult played = runRunner({"--seed", "5", "--bot", "--fuzz", "300", "--record", path,
                                        "--frame-hashes", "--messages", "--check"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string recording = fileText(path);
    // The recording starts with a four-line header: format, rules, start time and seed.
    EXPECT_TRUE(std::regex_search(
        recording, std::regex("^marrowdeep recording 2\nrules 1\nstarted [0-9T:-]+Z\nseed 5\n")))
        << recording.substr(0, 80);
    const RunResult replayed =
        runRunner({"--replay", path, "--frame-hashes", "--messages", "--check"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
    EXPECT_EQ(summaryOf(replayed), summaryOf(played));

    // --at K plays the first K keys only: the frame a viewer shows there.
    const std::vector<std::string> hashes = lines(played.out);
    // The summary starts {"keys":N, so the number after the first ':' is the key count; stol stops
    // at the comma.
    const long keys = std::stol(summaryOf(played).substr(summaryOf(played).find(':') + 1));
    for (const std::string& at : {std::string("0"), std::string("17"), std::to_string(keys),
                                  std::string("end"), std::to_string(keys + 50)}) {
        const RunResult cutAt = runRunner({"--replay", path, "--at", at, "--frame-hashes"});
        ASSERT_EQ(cutAt.exitCode, 0) << cutAt.err;
        // There is one frame before any key plus one per key. --at 0 gives 1 hash and --at 17
        // gives 18, while end, the key count and any number past it all give the key count plus
        // one.
        const std::size_t frames = at == "0"    ? 1
                                   : at == "17" ? 18
                                                : static_cast<std::size_t>(keys) + 1;
        EXPECT_EQ(lines(cutAt.out), std::vector<std::string>(
                                        hashes.begin(), hashes.begin() + static_cast<long>(frames)))
            << "--at " << at;
    }

    // The bot can take over where a recording stops.
    const size_t tenKeys = [&recording] {
        // Four header lines plus one line per key, so the first 14 line ends keep ten keys, which
        // the check on the cut summary below expects.
        size_t end = 0;
        for (int line = 0; line < 14; ++line) {
            end = recording.find('\n', end) + 1;
        }
        return end;
    }();
    // The recording file is overwritten with its first 14 lines.
    std::ofstream(path, std::ios::binary) << recording.substr(0, tenKeys);
    // With --bot after --replay, the bot plays on once the recorded keys run out, and the game
    // must reach an outcome.
    const RunResult continued = runRunner({"--replay", path, "--bot"});
    ASSERT_EQ(continued.exitCode, 0) << continued.err;
    EXPECT_TRUE(
        std::regex_search(summaryOf(continued), std::regex(R"re("outcome":"(won|dead)")re")))
        << summaryOf(continued);

    // A recording cut inside its last line, as a full disk leaves it: the
    // keys before the cut are played, with a warning naming the line.
    std::ofstream(path, std::ios::binary) << recording.substr(0, tenKeys + 2);
    const RunResult cut = runRunner({"--replay", path});
    EXPECT_EQ(cut.exitCode, 0);
    EXPECT_EQ(cut.err.substr(0, cut.err.find('\n') + 1),
              "marrowdeep-headless: " + path +
                  ": line 15: the line is cut short: the file ends before its line end; the keys "
                  "before it are kept\n");
    EXPECT_NE(summaryOf(cut).find("\"keys\":10,"), std::string::npos) << summaryOf(cut);
}

// The runner writes a recording only where nothing would be lost: not over
// the recording it replays, nor over a file that is no recording.
TEST(HeadlessRunnerTest, ARecordingIsNeverWrittenOverWhatItShouldNot) {
    const ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    const std::string game = (folder / "game.rec").string();
    const std::string picture = (folder / "tiles.bmp").string();
    // A valid recording: the header recordingHeaderText makes, then two key lines.
    const std::string recorded = recordingHeaderText({5, 0}) + "<SPACE>\n6\n";
    std::ofstream(game, std::ios::binary) << recorded;
    std::ofstream(picture, std::ios::binary) << "BM a picture";
    // Other rules would show another game.
    const std::string older = (folder / "older.rec").string();
    // older has no rules line and later names rules 99; both must be refused, with the message
    // naming the number or its absence.
    std::ofstream(older, std::ios::binary) << "marrowdeep recording 1\nseed 5\n<SPACE>\n6\n";
    const std::string later = (folder / "later.rec").string();
    std::ofstream(later, std::ios::binary)
        << "marrowdeep recording 2\nrules 99\nstarted 2026-12-17T00:37:22Z\nseed 5\n6\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // The second case names the same file through a '.' component, so the runner has to compare
    // the files themselves, not the strings given.
    const Case cases[] = {
        {{"--replay", game, "--record", game},
         "--record " + game + " is the recording replayed; record elsewhere"},
        {{"--replay", game, "--record", (folder / "." / "game.rec").string()},
         "--record " + (folder / "." / "game.rec").string() +
             " is the recording replayed; record elsewhere"},
        {{"--seed", "3", "--record", picture},
         "--record " + picture + " is not a recording; it is left as it is"},
        {{"--replay", older},
         older +
             " was played under rules of no number (an early version), and this game plays "
             "rules version " +
             std::to_string(RULES_VERSION) + ": it would show another game, so it is not replayed"},
        {{"--replay", later},
         later + " was played under rules version 99, and this game plays rules version " +
             std::to_string(RULES_VERSION) + ": it would show another game, so it is not replayed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const RunResult result = runRunner(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // Only the first line of standard error is compared: the program name, then the reason.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "marrowdeep-headless: " + c.reason);
    }
    // The refused runs must leave both files byte for byte as they were written.
    EXPECT_EQ(fileText(game), recorded);
    EXPECT_EQ(fileText(picture), "BM a picture");

    // A recording from a pipe is read once, as a file is.
    const std::string fifo = (folder / "pipe").string();
    // Opening a named pipe blocks until both ends are open, so the writer runs on its own thread
    // while the runner reads.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&fifo, &recorded] { std::ofstream(fifo, std::ios::binary) << recorded; });
    const RunResult piped = runRunner({"--replay", fifo});
    writer.join();
    const RunResult filed = runRunner({"--replay", game});
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    // The replay from the pipe must match a replay of the same text from a regular file, frame and
    // summary alike.
    EXPECT_EQ(piped.out, filed.out);
    EXPECT_EQ(summaryOf(piped), summaryOf(filed));
}

} // namespace
