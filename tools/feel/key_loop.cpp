// The least a windowed SDL 1.2 program does to answer a key, for
// tools/feel/measure to hold the game against: a window of the game's size
// filled at once, then waiting on the library's events and drawing a new
// frame (the whole window) for every key, until the window is closed.
//
//   feel_key_loop [WIDTH HEIGHT]

#include <SDL.h>

#include <cstdlib>

namespace {

void draw(SDL_Surface* screen, int shade) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect mark{static_cast<Sint16>(shade % (screen->w - 8)), 0, 8, 12};
    SDL_FillRect(screen, &mark, SDL_MapRGB(screen->format, 255, 255, 255));
    SDL_Flip(screen);
}

} // namespace

int main(int argc, char* argv[]) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 1360;
    const int height = argc == 3 ? std::atoi(argv[2]) : 972;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_WM_SetCaption("feel_key_loop", "feel_key_loop");
    SDL_Surface* screen = SDL_SetVideoMode(width, height, 32, SDL_SWSURFACE | SDL_RESIZABLE);
    if (screen == nullptr) {
        SDL_Quit();
        return 1;
    }
    int shade = 0;
    draw(screen, shade);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
        if (event.type == SDL_KEYDOWN) {
            draw(screen, shade += 8);
        }
    }
    SDL_Quit();
    return 0;
}
