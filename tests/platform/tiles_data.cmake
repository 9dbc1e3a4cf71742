# The checked-in font and icon are exactly what tools/make_tiles draws. The
# generator exists only where FreeType was found; without the outline font the
# check is skipped.
if(TARGET make_tiles)
    add_test(NAME tiles_data_matches_generator
        COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:make_tiles> -DFONT=${MARROWDEEP_TILE_FONT}
                -DDATA_DIR=${CMAKE_SOURCE_DIR}/Data -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/tiles_check
                -P ${CMAKE_SOURCE_DIR}/tools/make_tiles/check_data.cmake)
    set_tests_properties(tiles_data_matches_generator PROPERTIES SKIP_REGULAR_EXPRESSION "skipped:")
endif()
