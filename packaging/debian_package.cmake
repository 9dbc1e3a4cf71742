# The Debian package of what install.cmake lays out, built by tools/package
# (cpack -G DEB). Its dependencies are read from the program itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marrowdeep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "Marrowdeep maintainers <maintainers@users.noreply.c-seed-f0193ec6.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based dungeon game drawn in coloured characters")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[An old adventurer who once beat a famous dungeon goes down five new levels
to find his missing grandchildren. He earns no experience: instead his
decline grows every turn, and with it the weight he can carry shrinks.
Seventeen kinds of monster hunt, guard, wander, breathe fire or summon
spiders; wands, rings, a staff, potions and scrolls help him through.

The map, the monsters and the items are coloured characters in a window
that can be resized freely.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game runs on the classic SDL 1.2 and on sdl12-compat, each its own
# package; dpkg-shlibdeps would name only the one installed here, so a
# package-local shlibs entry (which it reads before any library's own) names
# either. sdl_either.cmake puts it where dpkg-shlibdeps looks.
set(CPACK_MARROWDEEP_SDL_SHLIBS "libSDL-1.2 0 libsdl1.2debian (>= 1.2.15) | libsdl1.2-compat")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sdl_either.cmake)
# The fatal error box is drawn by the first of these it finds (xmessage is
# in x11-utils); without one the error goes to standard error alone.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity | kdialog | x11-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
