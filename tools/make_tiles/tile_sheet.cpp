#include "tile_sheet.h"

#include <stdexcept>

namespace {

// Blank pixels kept above the tallest ink and below the deepest, so no
// stroke touches the next glyph when the game filters the sheet.
constexpr int MARGIN = 1;
// The question mark inside the unknown glyph's box, as a share of the font.
constexpr int QUESTION_PERCENT = 70;

// Where the characters sit in every cell: one size, one pen position, one
// baseline, so text lines up across cells.
struct CellLayout {
    long emSize = 0;     // 64ths of a pixel
    int penX = 0;        // pixels from the cell's left
    int baselineY = 0;   // pixels from the cell's top
    int advance = 0;     // whole pixels
    int capHeight = 0;   // whole pixels
    int strokeWidth = 0; // whole pixels
};

long roundedDivide(long numerator, long denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

// The largest size at which the ink of all characters fits between the
// margins, then centred both ways: vertically the ink of the whole set,
// across the pen advance (the font is monospaced).
CellLayout layOutCells(const OutlineFont& font) {
    const InkBox ink = font.inkBox(FIRST_CHARACTER + 1, UNKNOWN_CHARACTER - 1);
    const long units = font.unitsPerEm();
    const long inkHeight = ink.top - ink.bottom;
    const long room = SHEET_CELL - 2 * MARGIN;
    CellLayout layout;
    layout.emSize = room * 64 * units / inkHeight;
    const auto toSixtyFourths = [&](long fontUnits) { return fontUnits * layout.emSize / units; };
    if (toSixtyFourths(ink.right - ink.left) > room * 64) {
        throw std::runtime_error("the font's glyphs are too wide for a square cell");
    }
    const long advance = toSixtyFourths(font.advance('M'));
    const long inkAbove = toSixtyFourths(ink.top);
    const long spare = SHEET_CELL * 64 - toSixtyFourths(inkHeight);
    layout.baselineY = static_cast<int>(roundedDivide(spare / 2 + inkAbove, 64));
    layout.penX = static_cast<int>(roundedDivide((SHEET_CELL * 64 - advance) / 2, 64));
    layout.advance = static_cast<int>(roundedDivide(advance, 64));
    layout.capHeight =
        static_cast<int>(roundedDivide(toSixtyFourths(font.inkBox('H', 'H').top), 64));
    const InkBox bar = font.inkBox('|', '|');
    layout.strokeWidth = static_cast<int>(roundedDivide(toSixtyFourths(bar.right - bar.left), 64));
    return layout;
}

// A hollow box as wide as the advance and as tall as a capital with room
// below, like a character the font does not have, with a small question
// mark in the middle.
void drawUnknownGlyph(GreyImage& sheet, OutlineFont& font, const CellLayout& layout, int cellX,
                      int cellY) {
    const int stroke = layout.strokeWidth;
    const int left = cellX + layout.penX;
    const int top = cellY + layout.baselineY - layout.capHeight;
    const int width = layout.advance;
    const int height = layout.capHeight + stroke * 2;
    fillRectangle(sheet, left, top, width, stroke);
    fillRectangle(sheet, left, top + height - stroke, width, stroke);
    fillRectangle(sheet, left, top, stroke, height);
    fillRectangle(sheet, left + width - stroke, top, stroke, height);

    font.setEmSize(layout.emSize * QUESTION_PERCENT / 100);
    const GlyphCoverage mark = font.render('?');
    font.setEmSize(layout.emSize);
    const int markX = left + (width - mark.width) / 2 - mark.left;
    const int markY = top + (height - mark.height) / 2 + mark.top;
    stampGlyph(sheet, mark, markX, markY,
               {left + stroke, top + stroke, width - 2 * stroke, height - 2 * stroke});
}

} // namespace

GreyImage drawTileSheet(OutlineFont& font) {
    const CellLayout layout = layOutCells(font);
    font.setEmSize(layout.emSize);
    GreyImage sheet(SHEET_COLUMNS * SHEET_CELL, SHEET_ROWS * SHEET_CELL);
    for (int index = 0; index < SHEET_COLUMNS * SHEET_ROWS; ++index) {
        const int cellX = index % SHEET_COLUMNS * SHEET_CELL;
        const int cellY = index / SHEET_COLUMNS * SHEET_CELL;
        const auto character = static_cast<char>(FIRST_CHARACTER + index);
        if (character == UNKNOWN_CHARACTER) {
            drawUnknownGlyph(sheet, font, layout, cellX, cellY);
            continue;
        }
        stampGlyph(sheet, font.render(character), cellX + layout.penX, cellY + layout.baselineY,
                   {cellX, cellY, SHEET_CELL, SHEET_CELL});
    }
    return sheet;
}
