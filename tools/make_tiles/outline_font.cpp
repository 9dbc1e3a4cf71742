/*
 * Wraps FreeType: the constructor starts a library and opens face 0 of the file, and unique_ptrs
 * with custom deleters release both. Each FreeType call goes through check, which throws a
 * runtime_error naming the step and the error code. advance and inkBox load glyphs unscaled, in
 * font units, while render draws at the size last given to setEmSize. Each of them loads into the
 * face's one glyph slot, so each load replaces the previous glyph.
 */
#include "outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <stdexcept>

namespace {

void check(FT_Error error, const std::string& what) {
    if (error != 0) {
        throw std::runtime_error(what + " (FreeType error " + std::to_string(error) + ")");
    }
}

} // namespace

void OutlineFont::LibraryDeleter::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

void OutlineFont::FaceDeleter::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

OutlineFont::OutlineFont(const std::string& path) {
    FT_Library library = nullptr;
    check(FT_Init_FreeType(&library), "cannot start FreeType");
    // The library is owned as soon as it exists, so a throw from opening the face still frees it.
    library_.reset(library);
    FT_Face face = nullptr;
    check(FT_New_Face(library, path.c_str(), 0, &face), "cannot open the font " + path);
    // The face is owned before the scalable check, so that throw frees it too.
    face_.reset(face);
    if (!FT_IS_SCALABLE(face)) {
        throw std::runtime_error(path + " is not an outline font");
    }
}

OutlineFont::~OutlineFont() = default;

long OutlineFont::unitsPerEm() const {
    return face_->units_per_EM;
}

long OutlineFont::advance(char character) const {
    // The unsigned char cast keeps characters above 127 from becoming negative character codes.
    check(FT_Load_Char(face_.get(), static_cast<unsigned char>(character), FT_LOAD_NO_SCALE),
          std::string("no glyph for '") + character + "'");
    return face_->glyph->advance.x;
}

InkBox OutlineFont::inkBox(char first, char last) const {
    InkBox box;
    // An int counter lets last be the largest char without the loop wrapping around.
    for (int character = first; character <= last; ++character) {
        check(FT_Load_Char(face_.get(), static_cast<FT_ULong>(character), FT_LOAD_NO_SCALE),
              "no glyph for character " + std::to_string(character));
        FT_BBox glyph{};
        FT_Outline_Get_CBox(&face_->glyph->outline, &glyph);
        const InkBox one{glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax};
        // The first character seeds the box and later ones widen it; when first is past last, the
        // default all-zero box is returned.
        box = character == first
                  ? one
                  : InkBox{std::min(box.left, one.left), std::min(box.bottom, one.bottom),
                           std::max(box.right, one.right), std::max(box.top, one.top)};
    }
    return box;
}

void OutlineFont::setEmSize(long sixtyFourths, long widthSixtyFourths) {
    // FreeType takes width before height, and a width of 0 means the same as the height; at 72
    // dots per inch, 64ths of a point are 64ths of a pixel.
    check(FT_Set_Char_Size(face_.get(), widthSixtyFourths, sixtyFourths, 72, 72),
          "cannot size the font");
}

GlyphCoverage OutlineFont::render(char character, long thickening) const {
    const std::string failure = std::string("cannot render '") + character + "'";
    check(FT_Load_Char(face_.get(), static_cast<unsigned char>(character), FT_LOAD_NO_HINTING),
          failure);
    const FT_GlyphSlot slot = face_->glyph;
    if (thickening > 0) {
        // Emboldening changes the outline, so it must come before the render.
        check(FT_Outline_Embolden(&slot->outline, thickening), failure);
    }
    check(FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL), failure);
    const FT_Bitmap& bitmap = slot->bitmap;
    // Only 8-bit grey is accepted, so each byte copies straight into a level from 0 to 255.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256) {
        throw std::runtime_error(std::string("'") + character + "' did not render in grey");
    }
    GlyphCoverage coverage;
    coverage.left = slot->bitmap_left;
    coverage.top = slot->bitmap_top;
    coverage.width = static_cast<int>(bitmap.width);
    coverage.height = static_cast<int>(bitmap.rows);
    coverage.levels.reserve(static_cast<size_t>(coverage.width * coverage.height));
    for (int y = 0; y < coverage.height; ++y) {
        // Rows are pitch bytes apart, which can be more than width, so each row is copied on its
        // own.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        coverage.levels.insert(coverage.levels.end(), row, row + coverage.width);
    }
    return coverage;
}
