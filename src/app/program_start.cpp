/*
 * Turns the command line into a ProgramStart for runCommandLine to act on. Help, version and
 * history print and set an exit code, and a refused option or file sets exit code 2. A replay
 * carries the recording's seed and keys, and any other start carries a KeysPlan and the chosen
 * save. A replay returns before --record is checked, and a refused record file ends the program
 * before chooseSave touches any save. Every game that starts writes its seed line to out.
 */
#include "app/program_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#include "app/program_options.h"
#include "core/daily_seed.h"
#include "core/utc_time.h"
#include "records/player_folder.h"

// Where the package puts the player's manual; the build names it.
#ifndef MARROWDEEP_INSTALLED_DOC
#define MARROWDEEP_INSTALLED_DOC "/usr/share/doc/marrowdeep"
#endif

namespace {

// What --help prints last: where the title page's "see readme.txt" leads.
constexpr char PROGRAM_MANUALS[] =
    "The player's manual, readme.txt, is installed as\n"
    "  " MARROWDEEP_INSTALLED_DOC "/readme.txt\n"
    "and the program is described in the manual page: man 6 marrowdeep";

// What --version prints under the name and version, as free programs do.
constexpr char PROGRAM_LICENCE[] =
    "Copyright (C) 2026 The Marrowdeep developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

// Prints the reason and then the usage on err; the returned start holds only exit code 2, so the
// caller ends at once.
ProgramStart refuse(const std::string& reason, std::ostream& err) {
    err << "marrowdeep: " << reason << '\n' << PROGRAM_USAGE << std::endl;
    ProgramStart start;
    start.exitCode = EXIT_BAD_COMMAND_LINE;
    return start;
}

// A start that holds only an exit code, with every other field left at its default.
ProgramStart finish(int exitCode) {
    ProgramStart start;
    start.exitCode = exitCode;
    return start;
}

// What is printed must never stop the game: standard output may be a pipe
// already closed (marrowdeep | true), whose signal would end the process at
// the seed line. And a standard stream that is closed would hand its number
// to the next file opened, the save, into which the seed line would go.
void makeStandardStreamsHarmless() {
    // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    for (int stream = 0; stream <= 2; ++stream) {
        // F_GETFD fails on a descriptor that is not open, and open takes the lowest free number.
        // Because the loop goes upwards, each gap is filled by /dev/null: with 0 and 2 open and 1
        // closed, open returns 1.
        if (fcntl(stream, F_GETFD) == -1) {
            (void)open("/dev/null", O_RDWR);
        }
    }
}

// Why --record FILE cannot be written, found without writing to it: empty
// when it can.
std::string recordFileRefusal(const std::string& path) {
    std::error_code error;
    // These error_code forms report failure in error instead of throwing, and return false when
    // the path cannot be examined.
    if (std::filesystem::is_directory(path, error)) {
        return "cannot create " + path + ": it is a folder";
    }
    if (std::filesystem::exists(path, error)) {
        // An existing regular file with content that is not a recording is never replaced; an
        // empty file or a recording may be.
        if (std::filesystem::is_regular_file(path, error) &&
            std::filesystem::file_size(path, error) > 0 && !looksLikeRecording(path)) {
            return path + " is not a recording; it is left as it is";
        }
        // Anything else that exists only needs to be writable, and errno from access names the
        // reason when it is not.
        if (access(path.c_str(), W_OK) != 0) {
            return "cannot create " + path + ": " + std::generic_category().message(errno);
        }
        return {};
    }
    // Made and taken away again: the recording itself is made once the game
    // is up.
    const int made = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL makes open fail if the path appeared after the exists check; errno from open gives
    // the message.
    if (made < 0) {
        return "cannot create " + path + ": " + std::generic_category().message(errno);
    }
    close(made);
    // Removing it means a game that never starts leaves no empty file; a failed removal goes into
    // error and is ignored.
    std::filesystem::remove(path, error);
    return {};
}

} // namespace

ProgramStart startProgram(const std::vector<std::string>& arguments, std::string_view version,
                          std::ostream& out, std::ostream& err, const SaveArchive& archive,
                          const SaveCatchUp& catchUp) {
    // This runs first, before any output, so the seed line can neither end the process nor land in
    // a save.
    makeStandardStreamsHarmless();
    const ParsedProgramOptions parsed = parseProgramOptions(arguments);
    if (!parsed.ok()) {
        return refuse(parsed.error, err);
    }
    const ProgramOptions& options = parsed.options;
    // Help is checked before version and history, so it wins when several are given; each one
    // prints on out and ends with EXIT_CLOSED.
    if (options.help) {
        out << PROGRAM_USAGE << '\n' << PROGRAM_HELP << "\n\n" << PROGRAM_MANUALS << std::endl;
        return finish(EXIT_CLOSED);
    }
    if (options.version) {
        out << "marrowdeep " << version << '\n' << PROGRAM_LICENCE << std::endl;
        return finish(EXIT_CLOSED);
    }
    if (options.history) {
        out << archive.history(playerFolder()) << std::flush;
        return finish(EXIT_CLOSED);
    }
    ProgramStart start;
    // A replay returns from this branch, so no save is chosen and a record file is never checked.
    if (!options.replayFile.empty()) {
        RecordingFile replayed = readRecordingFile(options.replayFile);
        // A recording that could not be opened is refused with the usage. One that opened but is
        // bad, or was made under other rules, ends with exit code 2 and only the reason.
        if (!replayed.opened) {
            return refuse(replayed.error, err);
        }
        if (!replayed.ok()) {
            err << "marrowdeep: " << replayed.error << std::endl;
            return finish(EXIT_BAD_COMMAND_LINE);
        }
        if (const std::string refusal = otherRulesRefusal(options.replayFile, replayed.rules);
            !refusal.empty()) {
            err << "marrowdeep: " << refusal << std::endl;
            return finish(EXIT_BAD_COMMAND_LINE);
        }
        if (!replayed.warning.empty()) {
            err << "marrowdeep: " << replayed.warning << std::endl;
        }
        start.seed = replayed.seed;
        start.replaying = true;
        start.replayAt = options.at;
        start.replayKeys = std::move(replayed.keys);
        out << "marrowdeep: seed " << start.seed << std::endl;
        return start;
    }
    if (!options.recordFile.empty()) {
        // This check comes before the save is chosen, so a refused record file ends the program
        // with every save untouched.
        const std::string refusal = recordFileRefusal(options.recordFile);
        if (!refusal.empty()) {
            return refuse(refusal, err);
        }
        start.plan.recordFile = options.recordFile;
    }
    start.folder = playerFolder();
    // newGame beats seed and daily and abandons the save; a chosen seed or a daily game keeps it;
    // a plain start resumes it.
    const SaveUse use = options.newGame                   ? SaveUse::Abandon
                        : (options.seed || options.daily) ? SaveUse::Keep
                                                          : SaveUse::Resume;
    start.save = chooseSave(start.folder, use, archive, err, catchUp);
    // A save that cannot be kept does not stop the game: the plan is marked saveRefused and play
    // goes on unsaved.
    if (!start.save.notSaved.empty()) {
        err << "marrowdeep: the game is not being saved: " << start.save.notSaved << std::endl;
        start.plan.saveRefused = true;
    }
    start.plan.save = start.save.path;
    if (start.save.resumed) {
        RecordingFile& resumed = *start.save.resumed;
        start.seed = resumed.seed;
        // The start moment comes from the save's own started text, and falls back to now only when
        // that text does not parse.
        start.plan.start = {resumed.seed, parseUtcTime(resumed.started).value_or(utcNow())};
        start.plan.wholeBytes = resumed.wholeBytes;
        start.plan.resumed = std::move(resumed.keys);
        start.plan.caughtUp = start.save.caughtUp;
        out << "marrowdeep: resuming seed " << start.seed << " after " << start.plan.resumed.size()
            << " keys" << std::endl;
        // A resumed game returns here, so its seed is never replaced by a new one.
        return start;
    }
    if (start.save.abandonedSeed) {
        out << "marrowdeep: the game of seed " << *start.save.abandonedSeed
            << " is abandoned and kept as " << start.save.abandonedTo << std::endl;
    }
    const UtcSeconds now = utcNow();
    // daily beats an explicit seed, which beats clockSeed. Because now is read once, the daily
    // seed and the start moment come from the same moment.
    start.seed = options.daily ? dailySeed(now) : options.seed.value_or(clockSeed());
    start.plan.start = {start.seed, now};
    out << "marrowdeep: seed " << start.seed;
    if (options.daily) {
        // These are the first ten characters of the UTC time text, the same day text that
        // dailyGameDay returns.
        out << ", the game of " << utcTimeText(now).substr(0, 10);
    }
    out << std::endl;
    // This message is shown only when this game has a save path of its own beside the other
    // window's.
    if (start.save.besideAnother && !start.save.path.empty()) {
        out << "marrowdeep: another window plays the saved game; this one is saved on its own as "
            << start.save.path.string() << std::endl;
    }
    return start;
}
