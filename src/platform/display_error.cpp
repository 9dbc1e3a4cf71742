/*
 * Formats the display layer's failure text, optionally with the video library's error, and throws
 * it.
 */
#include "platform/display_error.h"

#include <SDL.h>

#include <stdexcept>

void raiseDisplayError(const std::string& message, bool withDetail, const std::string& more) {
    if (withDetail) {
        throw std::runtime_error(message + " [" + SDL_GetError() + "]" + more);
    }
    throw std::runtime_error(message + more);
}
