# The checked-in font and icon are exactly what tools/make_tiles draws.
add_test(NAME tiles_data_matches_generator
    COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:make_tiles> -DDATA_DIR=${CMAKE_SOURCE_DIR}/Data
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/tiles_check
            -P ${CMAKE_SOURCE_DIR}/tools/make_tiles/check_data.cmake)
