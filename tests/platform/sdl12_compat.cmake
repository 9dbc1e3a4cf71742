# The platform's display tests and the program's smoke runs once more, on
# sdl12-compat instead of the classic SDL 1.2 the program was linked with.
add_test(NAME platform_on_sdl12_compat
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/sdl12_compat.sh ${CMAKE_BINARY_DIR}/sdl12-compat
            ${CMAKE_BINARY_DIR} ${CMAKE_CTEST_COMMAND} $<TARGET_FILE:marrowdeep> $<TARGET_FILE:display_test>
            $<TARGET_FILE:entry_test> $<TARGET_FILE:event_filter_test> $<TARGET_FILE:main_loop_test>
            $<TARGET_FILE:renderer_test> $<TARGET_FILE:tile_font_test>
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(platform_on_sdl12_compat PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900
                     ENVIRONMENT "MARROWDEEP_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
