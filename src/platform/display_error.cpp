#include "platform/display_error.h"

#include <SDL.h>

#include <stdexcept>

void raiseDisplayError(const std::string& message, bool withDetail) {
    if (withDetail) {
        throw std::runtime_error(message + " [" + SDL_GetError() + "]");
    }
    throw std::runtime_error(message);
}
