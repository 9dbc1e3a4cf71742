/*
 * Renders whatever the console holds at call time, read cell by cell through consoleColumns,
 * consoleRows and consoleCell, either as plain text or as JSON. Both formats share rowText, so the
 * JSON "rows" strings match the frameText lines exactly. The JSON form then repeats every cell
 * with its glyph byte and its six colour components.
 */
#include "frame_output.h"

#include "platform/console.h"

namespace {

// Any byte outside 32 to 126 becomes '?', including bytes that read as negative where char is
// signed, so the only characters jsonString must escape are quote and backslash.
[[nodiscard]] char printable(char glyph) {
    return glyph >= 32 && glyph <= 126 ? glyph : '?';
}

[[nodiscard]] std::string rowText(int row) {
    std::string text;
    for (int column = 0; column < consoleColumns(); ++column) {
        text += printable(consoleCell(column, row).glyph);
    }
    return text;
}

// Rows hold printable ASCII only, so quotes and backslashes are all to escape.
[[nodiscard]] std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\') {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + "\"";
}

[[nodiscard]] std::string cellJson(const ConsoleCell& cell) {
    const ColourPair& c = cell.colours;
    // The glyph goes through unsigned char so that a byte of 233 prints as 233, not as -23 where
    // char is signed.
    const int values[] = {static_cast<unsigned char>(cell.glyph),
                          c.fgRed,
                          c.fgGreen,
                          c.fgBlue,
                          c.bgRed,
                          c.bgGreen,
                          c.bgBlue};
    std::string json = "[";
    for (const int value : values) {
        // json starts as "[", so a size above 1 means a value is already written, and the comma
        // falls only between values.
        if (json.size() > 1) {
            json += ',';
        }
        json += std::to_string(value);
    }
    return json + "]";
}

} // namespace

std::string frameText() {
    std::string text;
    for (int row = 0; row < consoleRows(); ++row) {
        text += rowText(row);
        text += '\n';
    }
    return text;
}

std::string frameJson() {
    std::string json = "{\"rows\":[\n";
    for (int row = 0; row < consoleRows(); ++row) {
        json += jsonString(rowText(row));
        json += row + 1 < consoleRows() ? ",\n" : "\n";
    }
    json += "],\"cells\":[\n";
    for (int row = 0; row < consoleRows(); ++row) {
        json += '[';
        for (int column = 0; column < consoleColumns(); ++column) {
            if (column > 0) {
                json += ',';
            }
            json += cellJson(consoleCell(column, row));
        }
        json += row + 1 < consoleRows() ? "],\n" : "]\n";
    }
    json += "]}\n";
    return json;
}
