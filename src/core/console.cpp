/*
 * Drawing functions over the ConsoleGrid held in runRecord(). Every call reaches it through
 * grid(), so resetting the run record also resets the console. Writes are clipped to the grid and
 * mark only changed cells dirty, and the renderer cleans them one by one.
 */
#include "core/console.h"

#include "core/run_record.h"

namespace {

ConsoleGrid& grid() {
    return runRecord().console;
}

bool insideConsole(int column, int row) {
    // The empty check matters after releaseConsole, which keeps columns and rows but frees the
    // cells, so drawing then does nothing.
    return column >= 0 && column < grid().columns && row >= 0 && row < grid().rows &&
           !grid().cells.empty();
}

ConsoleCell& cellRef(int column, int row) {
    // Cells are stored row by row: with 56 columns, (3, 2) is index 2 * 56 + 3 = 115.
    return grid().cells[static_cast<size_t>(row * grid().columns + column)];
}

} // namespace

void allocateConsole(int columns, int rows) {
    grid().columns = columns;
    grid().rows = rows;
    // The size is multiplied in size_t rather than int.
    grid().cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), ConsoleCell{});
    clearConsole();
}

void releaseConsole() {
    // Swapping with an empty vector frees the storage, which clear() would keep; columns and rows
    // stay as they were.
    std::vector<ConsoleCell>().swap(grid().cells);
}

int consoleColumns() {
    return grid().columns;
}
int consoleRows() {
    return grid().rows;
}

bool consoleAllocated() {
    return !grid().cells.empty();
}

std::span<ConsoleCell> consoleCells() {
    return grid().cells;
}

const ConsoleCell& consoleCell(int column, int row) {
    // There is no bounds check here, unlike putGlyph.
    return cellRef(column, row);
}

void markConsoleDirty() {
    for (ConsoleCell& cell : grid().cells) {
        cell.dirty = true;
    }
}

void markCellClean(int column, int row) {
    if (insideConsole(column, row)) {
        cellRef(column, row).dirty = false;
    }
}

void clearConsole() {
    for (ConsoleCell& cell : grid().cells) {
        cell.glyph = ' ';
        cell.colours = DEFAULT_COLOURS;
        cell.dirty = true;
    }
}

void putGlyph(int column, int row, char glyph, const ColourPair& colours) {
    if (!insideConsole(column, row)) {
        return;
    }
    ConsoleCell& cell = cellRef(column, row);
    // An unchanged cell keeps its dirty flag, so redrawing the same frame costs the renderer
    // nothing.
    if (cell.glyph == glyph && cell.colours == colours) {
        return;
    }
    cell.glyph = glyph;
    cell.colours = colours;
    cell.dirty = true;
}

void putText(int column, int row, const std::string& text, const ColourPair& colours) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Text past the right edge is clipped glyph by glyph and never wraps.
        putGlyph(column + static_cast<int>(i), row, text[i], colours);
    }
}

std::string consoleRowText(int row) {
    std::string text;
    for (int column = 0; column < grid().columns; ++column) {
        // Cells outside the grid, or a released grid, read as spaces.
        text += insideConsole(column, row) ? cellRef(column, row).glyph : ' ';
    }
    return text;
}
