#pragma once
// A scalable font file rasterised by FreeType into anti-aliased coverage.

#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// How much of each pixel a glyph covers, 0 to 255, row-major from the top.
// left and top place the image relative to the pen on the baseline (top
// counts upwards).
struct GlyphCoverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> levels;

    [[nodiscard]] int at(int x, int y) const { return levels[static_cast<size_t>(y * width + x)]; }
};

// The union of glyph outlines, in font units, y upwards from the baseline.
struct InkBox {
    long left = 0;
    long bottom = 0;
    long right = 0;
    long top = 0;
};

class OutlineFont {
public:
    // Throws std::runtime_error when the file cannot be opened as a font.
    explicit OutlineFont(const std::string& path);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    [[nodiscard]] long unitsPerEm() const;
    // The pen advance of a character, in font units.
    [[nodiscard]] long advance(char character) const;
    // The ink of the characters first to last, in font units.
    [[nodiscard]] InkBox inkBox(char first, char last) const;

    // The em square in 64ths of a pixel; fractions are kept. A width other
    // than 0 (the height's) stretches or squeezes every glyph sideways.
    void setEmSize(long sixtyFourths, long widthSixtyFourths = 0);
    // Unhinted, so the outline's proportions survive the game's own rescaling.
    // A positive thickening (64ths of a pixel) widens every stroke by that.
    [[nodiscard]] GlyphCoverage render(char character, long thickening = 0) const;

private:
    struct LibraryDeleter {
        void operator()(FT_LibraryRec_* library) const;
    };
    struct FaceDeleter {
        void operator()(FT_FaceRec_* face) const;
    };
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face_; // declared last: freed first
};
