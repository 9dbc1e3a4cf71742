// A window that waits for nothing: the video subsystem alone, and every
// 20 ms the events polled, the window flipped and a sleep. What an idle SDL
// 1.2 game costs at the least without waiting on the display itself.
#include <SDL.h>

#include <cstdio>

int main(int, char*[]) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "idle_video_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_WM_SetCaption("idle_video_loop", "idle_video_loop");
    SDL_Surface* screen = SDL_SetVideoMode(1360, 972, 32, SDL_RESIZABLE);
    if (screen == nullptr) {
        std::fprintf(stderr, "idle_video_loop: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                SDL_Quit();
                return 0;
            }
        }
        SDL_Flip(screen);
        SDL_Delay(20);
    }
}
