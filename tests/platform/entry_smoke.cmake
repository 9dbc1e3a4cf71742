# Smoke runs of the game program itself on the headless video driver.
add_test(NAME program_reports_a_missing_font
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/missing_font.sh $<TARGET_FILE:marrowdeep>
            ${MARROWDEEP_INSTALLED_DATA} ${MARROWDEEP_DATA_FROM_PROGRAM})
set_tests_properties(program_reports_a_missing_font PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME program_closes_on_request
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/close_window.sh $<TARGET_FILE:marrowdeep>
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# The same on a virtual X server; skipped where Xvfb or xdotool is missing.
# request_close plays the window manager's close button there (libX11 comes
# with the video library's development files).
pkg_check_modules(X11 QUIET IMPORTED_TARGET x11)
if(X11_FOUND)
    add_executable(request_close ${CMAKE_CURRENT_LIST_DIR}/smoke/request_close.cpp)
    target_compile_options(request_close PRIVATE ${MARROWDEEP_WARNINGS})
    target_link_libraries(request_close PRIVATE PkgConfig::X11)
    set(REQUEST_CLOSE $<TARGET_FILE:request_close>)
else()
    set(REQUEST_CLOSE "")
endif()
add_test(NAME program_window_on_x11
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/window_x11.sh $<TARGET_FILE:marrowdeep> "${REQUEST_CLOSE}"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME program_fatal_box_on_x11
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/fatal_box_x11.sh $<TARGET_FILE:marrowdeep>
            ${MARROWDEEP_INSTALLED_DATA})
set_tests_properties(program_window_on_x11 program_fatal_box_on_x11 PROPERTIES SKIP_RETURN_CODE 77)
