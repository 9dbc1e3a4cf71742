/*
 * Builds a whole uncompressed 24-bit BMP in memory (a 14-byte file header, a 40-byte info header,
 * then the pixel rows) and writes it to path in one write, throwing when the stream fails.
 */
#include "bitmap_file.h"

#include <fstream>
#include <stdexcept>

namespace {

void putLittleEndian(std::vector<char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

} // namespace

void writeBitmapFile(const std::string& path, const RgbImage& image) {
    // Rounds the row's bytes up to a multiple of 4: width 5 gives 15 bytes, and (15 + 3) / 4 * 4 =
    // 16.
    const int rowSize = (image.width * 3 + 3) / 4 * 4;
    const auto dataSize = static_cast<std::uint32_t>(rowSize * image.height);
    constexpr std::uint32_t HEADERS_SIZE = 14 + 40;
    std::vector<char> bytes;
    bytes.push_back('B');
    bytes.push_back('M');
    // The whole file's size, followed by a reserved zero and the offset of the pixels just past
    // both headers.
    putLittleEndian(bytes, HEADERS_SIZE + dataSize, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, HEADERS_SIZE, 4);
    putLittleEndian(bytes, 40, 4);
    putLittleEndian(bytes, static_cast<std::uint32_t>(image.width), 4);
    putLittleEndian(bytes, static_cast<std::uint32_t>(image.height), 4);
    putLittleEndian(bytes, 1, 2);  // planes
    putLittleEndian(bytes, 24, 2); // bits per pixel
    putLittleEndian(bytes, 0, 4);  // no compression
    putLittleEndian(bytes, dataSize, 4);
    putLittleEndian(bytes, 2835, 4); // 72 dots per inch, both ways
    putLittleEndian(bytes, 2835, 4);
    // No palette: both colour counts are zero.
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 0, 4);
    // Rows bottom-up, pixels blue, green, red, each row padded to 4 bytes.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            // Writing 0xRRGGBB as three little-endian bytes puts blue first, then green, then red.
            putLittleEndian(bytes, image.at(x, y), 3);
        }
        // Zero padding of rowSize minus the row's bytes, 1 byte for width 5.
        bytes.resize(bytes.size() + static_cast<size_t>(rowSize - image.width * 3), 0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Only checked after the write; a file that failed to open also leaves the stream failed here.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}
