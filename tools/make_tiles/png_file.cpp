/*
 * Assembles a PNG in memory: the signature, then an IHDR chunk, one IDAT holding all the scanlines
 * deflated by zlib at its best level, and an empty IEND, each wrapped by putChunk with its length
 * and CRC. The colour image supplies red, green and blue and the GreyImage supplies alpha, so both
 * must have the same size.
 */
#include "png_file.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The standard eight-byte PNG signature that opens every file.
constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char BIT_DEPTH = 8;
constexpr unsigned char RGBA = 6; // colour type
constexpr unsigned char NO_FILTER = 0;

void putBigEndian(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift & 0xFFu));
    }
}

// The array reference takes a four-letter string literal; only its four letters are written, not
// the terminator.
void putChunk(Bytes& file, const char (&type)[5], const Bytes& data) {
    putBigEndian(file, static_cast<std::uint32_t>(data.size()));
    const size_t typeStart = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length; crc32(0, nullptr, 0) supplies
    // zlib's starting value.
    const uLong crc = crc32(crc32(0, nullptr, 0), file.data() + typeStart,
                            static_cast<uInt>(file.size() - typeStart));
    putBigEndian(file, static_cast<std::uint32_t>(crc));
}

Bytes header(int width, int height) {
    Bytes data;
    putBigEndian(data, static_cast<std::uint32_t>(width));
    putBigEndian(data, static_cast<std::uint32_t>(height));
    data.insert(data.end(), {BIT_DEPTH, RGBA, 0, 0, 0}); // deflate, adaptive filters, no interlace
    return data;
}

// Each row: its filter byte, then red, green, blue, alpha per pixel.
Bytes scanlines(const RgbImage& colours, const GreyImage& alpha) {
    Bytes raw;
    // Each row is 1 filter byte plus 4 bytes a pixel: width 16 gives 65 bytes.
    raw.reserve(static_cast<size_t>(colours.height * (1 + colours.width * 4)));
    for (int y = 0; y < colours.height; ++y) {
        // Filter type 0 on every row leaves the bytes raw, so the output depends on nothing but
        // the pixels.
        raw.push_back(NO_FILTER);
        for (int x = 0; x < colours.width; ++x) {
            const std::uint32_t rgb = colours.at(x, y);
            raw.insert(raw.end(), {static_cast<unsigned char>(rgb >> 16 & 0xFFu),
                                   static_cast<unsigned char>(rgb >> 8 & 0xFFu),
                                   static_cast<unsigned char>(rgb & 0xFFu),
                                   static_cast<unsigned char>(alpha.at(x, y))});
        }
    }
    return raw;
}

Bytes compressed(const Bytes& raw) {
    // compressBound is zlib's worst-case size, so compress2 always has room; it sets size to the
    // real length, and out is cut down to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("cannot compress the pixels");
    }
    out.resize(size);
    return out;
}

} // namespace

void writePngFile(const std::string& path, const RgbImage& colours, const GreyImage& alpha) {
    // Mismatched sizes throw before anything is built or written.
    if (alpha.width != colours.width || alpha.height != colours.height) {
        throw std::runtime_error("the alpha of " + path + " does not fit its colours");
    }
    Bytes file(std::begin(SIGNATURE), std::end(SIGNATURE));
    putChunk(file, "IHDR", header(colours.width, colours.height));
    putChunk(file, "IDAT", compressed(scanlines(colours, alpha)));
    // IEND carries no data, only its length, type and CRC.
    putChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}
