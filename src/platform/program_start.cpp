/*
 * Decides from the parsed options whether the program ends at once, or which seed, replay file and
 * recording the game starts with. Help and version print on out and end with EXIT_CLOSED. A
 * refused option or file prints on err and ends with EXIT_BAD_COMMAND_LINE. A game that does start
 * has its seed printed on out.
 */
#include "platform/program_start.h"

#include "platform/program_options.h"

namespace {

// What --version prints under the name and version, as free programs do.
constexpr char PROGRAM_LICENCE[] =
    "Copyright (C) 2026 The Marrowdeep developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

// The usage is added after the reason, so each refusal also shows the accepted command lines.
ProgramStart refuse(const std::string& reason, std::ostream& err) {
    err << "marrowdeep: " << reason << '\n' << PROGRAM_USAGE << std::endl;
    ProgramStart start;
    start.exitCode = EXIT_BAD_COMMAND_LINE;
    return start;
}

ProgramStart finish(int exitCode) {
    ProgramStart start;
    start.exitCode = exitCode;
    return start;
}

} // namespace

ProgramStart startProgram(const std::vector<std::string>& arguments, std::string_view version,
                          std::ostream& out, std::ostream& err) {
    const ParsedProgramOptions parsed = parseProgramOptions(arguments);
    if (!parsed.ok()) {
        return refuse(parsed.error, err);
    }
    const ProgramOptions& options = parsed.options;
    if (options.help) {
        out << PROGRAM_USAGE << '\n' << PROGRAM_HELP << std::endl;
        return finish(EXIT_CLOSED);
    }
    if (options.version) {
        out << "marrowdeep " << version << '\n' << PROGRAM_LICENCE << std::endl;
        return finish(EXIT_CLOSED);
    }
    ProgramStart start;
    if (!options.replayFile.empty()) {
        const RecordingCheck check = checkRecordingFile(options.replayFile);
        // A file that cannot be opened is treated as a bad command line and gets the usage; one
        // that opens but fails its check gets only its error, with the same exit code.
        if (!check.opened) {
            return refuse(check.error, err);
        }
        if (!check.ok()) {
            err << "marrowdeep: " << check.error << std::endl;
            return finish(EXIT_BAD_COMMAND_LINE);
        }
        // In this branch the seed comes from the recording, not from --seed or the clock.
        start.seed = check.seed;
        start.replayFile = options.replayFile;
    } else {
        start.seed = options.seed.value_or(clockSeed());
    }
    if (!options.recordFile.empty()) {
        // The writer is created and checked here, before any window, so a file that cannot be
        // written ends the program before the game starts.
        start.recording = std::make_unique<RecordingWriter>(options.recordFile, start.seed);
        if (!start.recording->ok()) {
            return refuse(start.recording->error(), err);
        }
    }
    out << "marrowdeep: seed " << start.seed << std::endl;
    return start;
}
