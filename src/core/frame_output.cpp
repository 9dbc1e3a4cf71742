/*
 * Reads the console out three ways: as plain text, as JSON with row strings and per-cell numbers,
 * or as a 64-bit FNV-1a hash written as 16 hex digits. All three walk rows top to bottom and
 * columns left to right. The text and JSON rows replace non-printable glyphs with '?', while the
 * JSON cells and the hash use the raw glyph byte.
 */
#include "core/frame_output.h"

#include "core/console.h"

namespace {

[[nodiscard]] char printable(char glyph) {
    // Only 32..126 pass; a signed char above 127 is negative and becomes '?' too.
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
        // A quote or backslash is the only character a printable row needs escaped in JSON.
        if (character == '"' || character == '\\') {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + "\"";
}

[[nodiscard]] std::string cellJson(const ConsoleCell& cell) {
    const ColourPair& c = cell.colours;
    // The glyph goes through unsigned char, so bytes above 127 give 128..255 instead of negative
    // numbers. Colours are listed red, green, blue for the foreground, then for the background, by
    // name and not in stored order.
    const int values[] = {static_cast<unsigned char>(cell.glyph),
                          c.fgRed,
                          c.fgGreen,
                          c.fgBlue,
                          c.bgRed,
                          c.bgGreen,
                          c.bgBlue};
    std::string json = "[";
    for (const int value : values) {
        // json starts as "[", size 1, so a comma goes before every value except the first.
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
        // There is no comma after the last row, because JSON allows no trailing comma; an empty
        // grid gives empty arrays.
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

std::uint64_t frameHash() {
    constexpr std::uint64_t OFFSET_BASIS = 14695981039346656037ULL;
    constexpr std::uint64_t PRIME = 1099511628211ULL;
    std::uint64_t hash = OFFSET_BASIS;
    const auto mix = [&hash](int value) {
        // Only the low 8 bits of each value are mixed, which holds all of a glyph byte or a 0..255
        // channel. The xor comes before the multiply, as FNV-1a requires.
        hash ^= static_cast<std::uint64_t>(static_cast<unsigned char>(value));
        hash *= PRIME;
    };
    for (int row = 0; row < consoleRows(); ++row) {
        for (int column = 0; column < consoleColumns(); ++column) {
            const ConsoleCell& cell = consoleCell(column, row);
            const ColourPair& c = cell.colours;
            mix(cell.glyph);
            // Each cell adds seven bytes: the glyph, then the six channels.
            for (const int channel : {c.fgRed, c.fgGreen, c.fgBlue, c.bgRed, c.bgGreen, c.bgBlue}) {
                mix(channel);
            }
        }
    }
    return hash;
}

std::string hashText(std::uint64_t hash) {
    constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(16, '0');
    // The string is filled from the right, one nibble at a time, so the hash 0x2a gives
    // "000000000000002a".
    for (int i = 15; i >= 0; --i) {
        text[static_cast<size_t>(i)] = DIGITS[hash & 0xFU];
        hash >>= 4;
    }
    return text;
}
