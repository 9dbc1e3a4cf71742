#pragma once
// Putting the window surface on screen. An idle game draws nothing, so it
// must cost nothing either: only what a render drew is sent, and the whole
// window only when it needs repainting.

#include <vector>

#include "platform/pixel_geometry.h"

// What one present sends to the screen: the whole window, or these areas of
// it (inside the window, none empty).
struct ScreenUpdate {
    bool wholeWindow = false;
    std::vector<PixelRectangle> areas;
};

// Sends the whole window when it needs repainting (a new window surface or an
// exposed window), otherwise the drawn areas; nothing at all when nothing
// was drawn.
void presentFrame(const std::vector<PixelRectangle>& drawn);

// The video library's update (flip or update of rectangles). Tests put their
// own in place to see what would reach the screen.
using Presenter = void (*)(const ScreenUpdate& update);
void setPresenter(Presenter presenter);
void resetPresenter();
