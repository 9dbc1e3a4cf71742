// On Windows the video library's header renames main and supplies the real
// entry point, which calls it; elsewhere this is the plain entry.
#include <SDL.h>

#include "game/game_flow.h"
#include "platform/data_folder.h"
#include "platform/entry.h"

int main(int, char*[]) {
    return runProgram<Dungeon>(withDataFrom(builtInDisplayConfig(), builtInDataPlaces()));
}
