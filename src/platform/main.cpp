// On Windows the video library's header renames main and supplies the real
// entry point, which calls it; elsewhere this is the plain entry.
#include <SDL.h>

#include <iostream>

#include "game/game.h"
#include "platform/data_folder.h"
#include "platform/program_start.h"

int main(int argc, char* argv[]) {
    return runCommandLine<Game>({argv + 1, argv + argc},
                                withDataFrom(builtInDisplayConfig(), builtInDataPlaces()),
                                MARROWDEEP_VERSION, std::cout, std::cerr);
}
