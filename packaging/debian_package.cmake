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
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
