#pragma once
// The character grid every screen of the game is drawn into. Drawing code
// never touches pixels; the renderer turns dirty cells into pixels later.

#include <span>
#include <string>
#include <vector>

// Six channels, 0..255. Constructed foreground first; stored with background
// blue before background green, the order every colour table keeps.
struct ColourPair {
    int fgRed = 0;
    int fgGreen = 0;
    int fgBlue = 0;
    int bgRed = 0;
    int bgBlue = 0;
    int bgGreen = 0;

    constexpr ColourPair() = default;
    constexpr ColourPair(int fr, int fg, int fb, int br, int bg, int bb)
        : fgRed(fr), fgGreen(fg), fgBlue(fb), bgRed(br), bgBlue(bb), bgGreen(bg) {}

    constexpr bool operator==(const ColourPair&) const = default;
};

// White on black: the console's default and the font's own colours.
inline constexpr ColourPair DEFAULT_COLOURS{255, 255, 255, 0, 0, 0};

struct ConsoleCell {
    char glyph = ' ';
    ColourPair colours = DEFAULT_COLOURS;
    bool dirty = true;
};

inline constexpr int CONSOLE_COLUMNS = 56;
inline constexpr int CONSOLE_ROWS = 40;

// The grid the game writes and the renderer reads, a value the run record
// holds; the window knows only its size. Empty until allocated.
struct ConsoleGrid {
    int columns = 0;
    int rows = 0;
    std::vector<ConsoleCell> cells;
};

// Allocates (or reallocates) the cell array of the display state, cleared and
// dirty. The display calls it; windowless callers (tests, tools) call it alone.
void allocateConsole(int columns, int rows);
// Releases the cell array; drawing afterwards does nothing.
void releaseConsole();

int consoleColumns();
int consoleRows();
// False before allocateConsole and after releaseConsole.
[[nodiscard]] bool consoleAllocated();
// Every cell, row by row; the renderer draws the dirty ones and cleans them.
[[nodiscard]] std::span<ConsoleCell> consoleCells();
// Cell at (column, row); callers keep inside the grid.
[[nodiscard]] const ConsoleCell& consoleCell(int column, int row);
// Marks every cell dirty without changing it (a new window surface).
void markConsoleDirty();
// Clears one cell's dirty flag (the renderer, once the cell is on screen).
void markCellClean(int column, int row);

void clearConsole();
void putGlyph(int column, int row, char glyph, const ColourPair& colours);
void putText(int column, int row, const std::string& text, const ColourPair& colours);

// The characters of one console row, for tests and the headless runner.
[[nodiscard]] std::string consoleRowText(int row);
