# The Debian package, built by tools/package (a Release build of the game
# alone) into a tree of its own, unpacked and started.
add_test(NAME package_holds_everything_and_runs_from_anywhere
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_check.sh ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/package ${CMAKE_SOURCE_DIR}/tests/platform/smoke/close_window.sh)
set_tests_properties(package_holds_everything_and_runs_from_anywhere PROPERTIES
                     SKIP_RETURN_CODE 77 TIMEOUT 1200 LABELS package)
