# The game beside libtcod, built only where libtcod is found
# (tools/install-deps --bench installs it), and only when asked for by name
# (--target peers_bench), since it builds the game's layers a second time. libtcod brings SDL 2 along; the
# game's layers below the SDL back end bring no SDL 1.2.
pkg_check_modules(TCOD QUIET IMPORTED_TARGET libtcod)
if(TCOD_FOUND AND TARGET marrowdeep-headless)
    add_executable(peak_resident EXCLUDE_FROM_ALL peak_resident.cpp)
    target_compile_options(peak_resident PRIVATE ${MARROWDEEP_WARNINGS})
    # Debian builds libtcod at -O2, so the game it is timed against is built
    # again at -O2 too (the last -O given wins): the figures compare code, not
    # compiler flags. The bench prints the level it was built at.
    set(PEER_OPTIMISATION -O2)
    set(peer_layers core records state rules level ui game)
    foreach(layer ${peer_layers})
        get_target_property(sources marrowdeep_${layer} SOURCES)
        add_library(peers_${layer} STATIC EXCLUDE_FROM_ALL ${sources})
        target_include_directories(peers_${layer} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_compile_options(peers_${layer} PRIVATE ${MARROWDEEP_WARNINGS} ${PEER_OPTIMISATION})
        list(TRANSFORM MARROWDEEP_LAYER_DEPS_${layer} PREPEND peers_ OUTPUT_VARIABLE deps)
        target_link_libraries(peers_${layer} PUBLIC ${deps})
    endforeach()
    add_executable(peers_bench EXCLUDE_FROM_ALL peers_bench.cpp peer_set.cpp)
    target_compile_options(peers_bench PRIVATE ${MARROWDEEP_WARNINGS} ${PEER_OPTIMISATION})
    # The memory figures run whole bot games in the headless runner.
    target_compile_definitions(peers_bench
        PRIVATE MARROWDEEP_HEADLESS="$<TARGET_FILE:marrowdeep-headless>"
                MARROWDEEP_PEAK_RESIDENT="$<TARGET_FILE:peak_resident>"
                PEER_OPTIMISATION="${PEER_OPTIMISATION}")
    add_dependencies(peers_bench marrowdeep-headless peak_resident)
    target_link_libraries(peers_bench PRIVATE peers_game PkgConfig::TCOD benchmark::benchmark)
endif()
