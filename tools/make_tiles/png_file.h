#pragma once
// PNG files of 8-bit red, green, blue and alpha, the same byte for byte on
// every run: no time stamp, one fixed compression.

#include <string>

#include "bitmap_file.h"
#include "grey_image.h"

// alpha, of the same size as colours, runs from 0 (transparent) to 255
// (opaque). Throws std::runtime_error when the file cannot be written.
void writePngFile(const std::string& path, const RgbImage& colours, const GreyImage& alpha);
