#pragma once
// Uncompressed 24-bit BMP files, the kind the video library loads.

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row-major from the top

    RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y * width + x)];
    }
    void set(int x, int y, std::uint32_t rgb) { pixels[static_cast<size_t>(y * width + x)] = rgb; }
};

// Throws std::runtime_error when the file cannot be written.
void writeBitmapFile(const std::string& path, const RgbImage& image);
