#pragma once
// The icons of the desktop's menus and launchers: the window icon's art at
// the sizes of the hicolor icon theme, with real transparency.

#include <array>
#include <string>

#include "outline_font.h"

inline constexpr std::array<int, 6> DESKTOP_ICON_SIZES{16, 32, 48, 64, 128, 256};

// Writes directory/icons/marrowdeep-SIZE.png for every size. Throws
// std::runtime_error when a file cannot be written.
void writeDesktopIcons(OutlineFont& font, const std::string& directory);

// The web page's, where a phone or a browser installs it: the sizes its
// manifest names.
inline constexpr std::array<int, 2> WEB_ICON_SIZES{192, 512};

// Writes directory/web/icon-SIZE.png for every web size; throws as above.
void writeWebIcons(OutlineFont& font, const std::string& directory);
