/*
 * Writes an int as decimal text through a string stream.
 */
#include "core/text.h"

#include <sstream>

std::string intToText(int n) {
    std::ostringstream stream;
    stream << n;
    return stream.str();
}
