# The game program's command line, and its real window under stress on a
# virtual X server (skipped where Xvfb, xdotool or libX11 is missing).
add_test(NAME program_command_line
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/command_line.sh $<TARGET_FILE:marrowdeep>
            ${PROJECT_VERSION}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# window_pixels hashes what a window shows, so that two windows can be
# compared without a screenshot tool.
if(TARGET request_close)
    add_executable(window_pixels ${CMAKE_CURRENT_LIST_DIR}/smoke/window_pixels.cpp)
    target_compile_options(window_pixels PRIVATE ${MARROWDEEP_WARNINGS})
    target_link_libraries(window_pixels PRIVATE PkgConfig::X11)
    set(STORM_TOOLS $<TARGET_FILE:request_close> $<TARGET_FILE:window_pixels>)
else()
    set(STORM_TOOLS "" "")
endif()
add_test(NAME program_window_storm_on_x11
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/window_storm.sh $<TARGET_FILE:marrowdeep>
            $<TARGET_FILE:marrowdeep-headless> ${STORM_TOOLS}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(program_window_storm_on_x11 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
# Keys typed closer together than a frame, in the real window.
add_test(NAME program_keeps_keys_close_together_on_x11
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/keys_close_together.sh $<TARGET_FILE:marrowdeep>
            "${REQUEST_CLOSE}"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(program_keeps_keys_close_together_on_x11 PROPERTIES SKIP_RETURN_CODE 77)
# Keys typed faster than a frame, answered at once, and their recording
# replayed in a window to the same last frame.
add_test(NAME program_replays_fast_keys_to_the_same_frame_on_x11
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/fast_keys_replay.sh $<TARGET_FILE:marrowdeep>
            ${STORM_TOOLS}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(program_replays_fast_keys_to_the_same_frame_on_x11 PROPERTIES SKIP_RETURN_CODE 77)
# Windows wider and taller than the video library can give, with the X
# server's shared memory and without it.
foreach(case with_shared_memory without_shared_memory)
    add_test(NAME program_survives_a_window_too_large_${case}
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/window_too_large.sh $<TARGET_FILE:marrowdeep>
                "${REQUEST_CLOSE}" ${case}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(program_survives_a_window_too_large_${case} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
