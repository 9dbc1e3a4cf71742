// window_pixels WINDOW: prints the size of an X11 window and a hash of its
// pixels, so that a smoke run can tell whether two windows show the same
// frame without a screenshot tool.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: window_pixels WINDOW\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("window_pixels: no X display\n", stderr);
        return 1;
    }
    const Window window = std::stoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fputs("window_pixels: no such window\n", stderr);
        XCloseDisplay(display);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fputs("window_pixels: the window cannot be read\n", stderr);
        XCloseDisplay(display);
        return 1;
    }
    // 64-bit FNV-1a over every pixel's red, green and blue.
    std::uint64_t hash = 1469598103934665603ULL;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFFUL;
            for (int shift = 0; shift < 24; shift += 8) {
                hash = (hash ^ ((pixel >> shift) & 0xFFUL)) * 1099511628211ULL;
            }
        }
    }
    std::printf("%dx%d %016llx\n", attributes.width, attributes.height,
                static_cast<unsigned long long>(hash));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
