# Smoke runs of the game program itself on the headless video driver.
add_test(NAME program_reports_a_missing_font
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/missing_font.sh $<TARGET_FILE:marrowdeep>)
add_test(NAME program_closes_on_request
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/close_window.sh $<TARGET_FILE:marrowdeep>
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
# The same on a virtual X server; skipped where Xvfb or xdotool is missing.
add_test(NAME program_window_on_x11
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/window_x11.sh $<TARGET_FILE:marrowdeep>
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME program_fatal_box_on_x11
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/fatal_box_x11.sh $<TARGET_FILE:marrowdeep>)
set_tests_properties(program_window_on_x11 program_fatal_box_on_x11 PROPERTIES SKIP_RETURN_CODE 77)
