#include "core/console.h"

#include "platform/display_state.h"

namespace {

bool insideConsole(int column, int row) {
    return column >= 0 && column < theDisplay.config.columns && row >= 0 &&
           row < theDisplay.config.rows && !theDisplay.cells.empty();
}

ConsoleCell& cellRef(int column, int row) {
    return theDisplay.cells[static_cast<size_t>(row * theDisplay.config.columns + column)];
}

} // namespace

void allocateConsole(int columns, int rows) {
    theDisplay.config.columns = columns;
    theDisplay.config.rows = rows;
    theDisplay.cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows),
                            ConsoleCell{});
    clearConsole();
}

void releaseConsole() {
    std::vector<ConsoleCell>().swap(theDisplay.cells);
}

int consoleColumns() {
    return theDisplay.config.columns;
}
int consoleRows() {
    return theDisplay.config.rows;
}

const ConsoleCell& consoleCell(int column, int row) {
    return cellRef(column, row);
}

void markConsoleDirty() {
    for (ConsoleCell& cell : theDisplay.cells) {
        cell.dirty = true;
    }
}

void markCellClean(int column, int row) {
    if (insideConsole(column, row)) {
        cellRef(column, row).dirty = false;
    }
}

void clearConsole() {
    for (ConsoleCell& cell : theDisplay.cells) {
        cell.glyph = ' ';
        cell.colours = theDisplay.defaultColours;
        cell.dirty = true;
    }
}

void putGlyph(int column, int row, char glyph, const ColourPair& colours) {
    if (!insideConsole(column, row)) {
        return;
    }
    ConsoleCell& cell = cellRef(column, row);
    if (cell.glyph == glyph && cell.colours == colours) {
        return;
    }
    cell.glyph = glyph;
    cell.colours = colours;
    cell.dirty = true;
}

void putText(int column, int row, const std::string& text, const ColourPair& colours) {
    for (size_t i = 0; i < text.size(); ++i) {
        putGlyph(column + static_cast<int>(i), row, text[i], colours);
    }
}

std::string consoleRowText(int row) {
    std::string text;
    for (int column = 0; column < theDisplay.config.columns; ++column) {
        text += insideConsole(column, row) ? cellRef(column, row).glyph : ' ';
    }
    return text;
}
