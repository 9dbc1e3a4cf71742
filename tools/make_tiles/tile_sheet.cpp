#include "tile_sheet.h"

namespace {

// Blank pixels kept around the ink of all characters, so no stroke touches
// the next glyph when the game filters the sheet.
constexpr int MARGIN = 1;
// Every stroke widened by this many 64ths of a pixel: stretched sideways,
// the regular weight's level strokes look too thin beside its upright ones.
constexpr long THICKENING = 48;
// The question mark inside the unknown glyph's box, as a share of the font.
constexpr int QUESTION_PERCENT = 70;

// Where the characters sit in every cell: one size, one pen position, one
// baseline, so text lines up across cells.
struct CellLayout {
    long emSize = 0;   // 64ths of a pixel
    long emWidth = 0;  // 64ths of a pixel: the em stretched sideways
    int penX = 0;      // pixels from the cell's left
    int baselineY = 0; // pixels from the cell's top
    int advance = 0;   // whole pixels
    int capHeight = 0; // whole pixels
    int stem = 0;      // whole pixels: the width of an upright stroke
    int bar = 0;       // whole pixels: the height of a level stroke
};

long roundedDivide(long numerator, long denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

// The largest size at which the thickened ink of all characters fits
// between the top and bottom margins, stretched sideways until it fills the
// cell between the side margins too, as a text font made for square cells
// does (at its natural width a letter fills half a cell and words fall
// apart); then centred both ways: vertically the ink of the whole set,
// across the pen advance (the font is monospaced, its glyphs centred on it).
CellLayout layOutCells(const OutlineFont& font) {
    const InkBox ink = font.inkBox(FIRST_CHARACTER + 1, UNKNOWN_CHARACTER - 1);
    const long units = font.unitsPerEm();
    const long room = (SHEET_CELL - 2 * MARGIN) * 64 - THICKENING;
    CellLayout layout;
    layout.emSize = room * units / (ink.top - ink.bottom);
    layout.emWidth = room * units / (ink.right - ink.left);
    const auto down = [&](long fontUnits) { return fontUnits * layout.emSize / units; };
    const auto across = [&](long fontUnits) { return fontUnits * layout.emWidth / units; };
    const long advance = across(font.advance('M'));
    const long spare = SHEET_CELL * 64 - down(ink.top - ink.bottom) - THICKENING;
    layout.baselineY =
        static_cast<int>(roundedDivide(spare / 2 + THICKENING / 2 + down(ink.top), 64));
    layout.penX = static_cast<int>(roundedDivide((SHEET_CELL * 64 - advance) / 2, 64));
    layout.advance = static_cast<int>(roundedDivide(advance, 64));
    layout.capHeight = static_cast<int>(roundedDivide(down(font.inkBox('H', 'H').top), 64));
    const InkBox stem = font.inkBox('|', '|');
    layout.stem = static_cast<int>(roundedDivide(across(stem.right - stem.left) + THICKENING, 64));
    const InkBox bar = font.inkBox('_', '_');
    layout.bar = static_cast<int>(roundedDivide(down(bar.top - bar.bottom) + THICKENING, 64));
    return layout;
}

// A hollow box as wide as the advance and as tall as a capital with room
// below, like a character the font does not have, with a small question
// mark in the middle.
void drawUnknownGlyph(GreyImage& sheet, OutlineFont& font, const CellLayout& layout, int cellX,
                      int cellY) {
    const int stem = layout.stem;
    const int bar = layout.bar;
    const int left = cellX + layout.penX;
    const int top = cellY + layout.baselineY - layout.capHeight;
    const int width = layout.advance;
    const int height = layout.capHeight + bar * 2;
    fillRectangle(sheet, left, top, width, bar);
    fillRectangle(sheet, left, top + height - bar, width, bar);
    fillRectangle(sheet, left, top, stem, height);
    fillRectangle(sheet, left + width - stem, top, stem, height);

    font.setEmSize(layout.emSize * QUESTION_PERCENT / 100, layout.emWidth * QUESTION_PERCENT / 100);
    const GlyphCoverage mark = font.render('?', THICKENING);
    font.setEmSize(layout.emSize, layout.emWidth);
    const int markX = left + (width - mark.width) / 2 - mark.left;
    const int markY = top + (height - mark.height) / 2 + mark.top;
    stampGlyph(sheet, mark, markX, markY,
               {left + stem, top + bar, width - 2 * stem, height - 2 * bar});
}

} // namespace

GreyImage drawTileSheet(OutlineFont& font) {
    const CellLayout layout = layOutCells(font);
    font.setEmSize(layout.emSize, layout.emWidth);
    GreyImage sheet(SHEET_COLUMNS * SHEET_CELL, SHEET_ROWS * SHEET_CELL);
    for (int index = 0; index < SHEET_COLUMNS * SHEET_ROWS; ++index) {
        const int cellX = index % SHEET_COLUMNS * SHEET_CELL;
        const int cellY = index / SHEET_COLUMNS * SHEET_CELL;
        const auto character = static_cast<char>(FIRST_CHARACTER + index);
        if (character == UNKNOWN_CHARACTER) {
            drawUnknownGlyph(sheet, font, layout, cellX, cellY);
            continue;
        }
        stampGlyph(sheet, font.render(character, THICKENING), cellX + layout.penX,
                   cellY + layout.baselineY, {cellX, cellY, SHEET_CELL, SHEET_CELL});
    }
    return sheet;
}
