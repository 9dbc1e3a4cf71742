/*
 * Pads text with spaces to the console's full column width.
 */
#include "support/console_rows.h"

#include "core/console.h"

std::string paddedRow(const std::string& text) {
    return text + std::string(static_cast<size_t>(CONSOLE_COLUMNS) - text.size(), ' ');
}
