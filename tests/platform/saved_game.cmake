# Saved games: kept key by key, resumed on the frame of their last key after
# a kill at any moment (in the real window on a virtual X server, skipped
# where Xvfb, xdotool or libX11 is missing), and every fault in the player's
# folder met without a loss or a stop.
add_test(NAME program_saved_game_faults
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/saved_game_faults.sh $<TARGET_FILE:marrowdeep>
            $<TARGET_FILE:marrowdeep-headless>
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(program_saved_game_faults PROPERTIES TIMEOUT 300)
if(X11_FOUND)
    set(SAVED_GAME_PIXELS $<TARGET_FILE:window_pixels>)
else()
    set(SAVED_GAME_PIXELS "")
endif()
add_test(NAME program_saved_game_killed_on_x11
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/saved_game_kill.sh $<TARGET_FILE:marrowdeep>
            $<TARGET_FILE:marrowdeep-headless> "${SAVED_GAME_PIXELS}"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(program_saved_game_killed_on_x11 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
