#pragma once
// A seed written as text, as the web page's address gives it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number written in decimal digits only, 0 to 4294967295; none for
// anything else (empty, a sign, a space, too large).
[[nodiscard]] std::optional<std::uint32_t> parseSeed(std::string_view text);

// The complaint about a --seed option's value parseSeed refused.
[[nodiscard]] std::string seedOptionError(std::string_view value);

// The complaint about a text parseSeed refused.
[[nodiscard]] std::string_view badSeedText();
