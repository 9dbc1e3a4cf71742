// On Windows the video library's header renames main and supplies the real
// entry point, which calls it; elsewhere this is the plain entry.
#include <SDL.h>

#include <iostream>

#include "app/program_start.h"
#include "game/game.h"
#include "game/game_archive.h"
#include "game/game_end.h"
#include "game/replay_seeker.h"
#include "platform/data_folder.h"

namespace {

// The platform sees the archive only through these calls.
SaveArchive gameArchive() {
    SaveArchive archive;
    archive.file = [](const std::filesystem::path& folder, const std::filesystem::path& save,
                      SaveFiling reason) {
        const FilingReason why = reason == SaveFiling::Ended       ? FilingReason::Ended
                                 : reason == SaveFiling::Abandoned ? FilingReason::Abandoned
                                                                   : FilingReason::OtherRules;
        const FilingResult filed = fileGame(folder, save, why);
        return FiledSave{filed.filedRecording, filed.error, filed.notes};
    };
    archive.finishFiling = [](const std::filesystem::path& folder,
                              const std::filesystem::path& save) -> std::optional<FiledSave> {
        const std::optional<FilingResult> filed = finishFiling(folder, save);
        if (!filed) {
            return std::nullopt;
        }
        return FiledSave{filed->filedRecording, filed->error, filed->notes};
    };
    archive.hasEnded = [](const std::filesystem::path& save) { return recordingHasEnded(save); };
    archive.history = [](const std::filesystem::path& folder) { return historyText(folder); };
    return archive;
}

// The game as the window plays it: a saved game caught up at the start asks
// it whether it is over.
class DesktopGame : public Game {
public:
    [[nodiscard]] bool over() const { return gameOver(*this); }
};

} // namespace

int main(int argc, char* argv[]) {
    return runCommandLine<DesktopGame, ReplaySeeker>(
        {argv + 1, argv + argc}, withDataFrom(builtInDisplayConfig(), builtInDataPlaces()),
        MARROWDEEP_VERSION, std::cout, std::cerr, gameArchive());
}
