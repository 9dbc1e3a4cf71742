# Run by cpack before it packs: CPack runs dpkg-shlibdeps in the staging
# folder, whose debian/shlibs.local overrides what the installed SDL 1.2
# package says of itself.
file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/debian/shlibs.local" "${CPACK_MARROWDEEP_SDL_SHLIBS}\n")
