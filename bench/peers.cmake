# The game beside libtcod, built only where libtcod is found
# (tools/install-deps --bench installs it). libtcod brings SDL 2 along; the
# game's layers below the SDL back end bring no SDL 1.2.
pkg_check_modules(TCOD QUIET IMPORTED_TARGET libtcod)
if(TCOD_FOUND AND TARGET marrowdeep-headless)
    add_executable(peak_resident peak_resident.cpp)
    target_compile_options(peak_resident PRIVATE ${MARROWDEEP_WARNINGS})
    add_executable(peers_bench peers_bench.cpp peer_set.cpp)
    target_compile_options(peers_bench PRIVATE ${MARROWDEEP_WARNINGS})
    # The memory figures run whole bot games in the headless runner.
    target_compile_definitions(peers_bench
        PRIVATE MARROWDEEP_HEADLESS="$<TARGET_FILE:marrowdeep-headless>"
                MARROWDEEP_PEAK_RESIDENT="$<TARGET_FILE:peak_resident>")
    add_dependencies(peers_bench marrowdeep-headless peak_resident)
    target_link_libraries(peers_bench PRIVATE marrowdeep_game PkgConfig::TCOD benchmark::benchmark)
endif()
