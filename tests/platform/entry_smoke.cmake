# Smoke runs of the game program itself on the headless video driver.
add_test(NAME program_reports_a_missing_font
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/missing_font.sh $<TARGET_FILE:marrowdeep>)
add_test(NAME program_closes_on_request
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/close_window.sh $<TARGET_FILE:marrowdeep>
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
