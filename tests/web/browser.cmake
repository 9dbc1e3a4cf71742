# The web page in a real browser: tools/build-web builds it (incrementally, in
# build/web), then headless Chromium plays it against the headless runner and
# the desktop window. Neither is skipped where a tool is missing: they fail.
add_executable(seeded_window ${CMAKE_CURRENT_LIST_DIR}/seeded_window.cpp)
target_compile_options(seeded_window PRIVATE ${MARROWDEEP_WARNINGS})
target_link_libraries(seeded_window PRIVATE marrowdeep_game marrowdeep_platform)

add_test(NAME web_page_builds
    COMMAND ${CMAKE_SOURCE_DIR}/tools/build-web)
add_test(NAME web_page_plays_as_the_desktop_in_a_browser
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/browser_test.sh
            $<TARGET_FILE:marrowdeep-headless> $<TARGET_FILE:seeded_window>)
# Each alone: the build so that it slows no timed test, the browser test so
# that its timings are not another test's.
set_tests_properties(web_page_builds PROPERTIES
    FIXTURES_SETUP web_page TIMEOUT 1500 LABELS web RUN_SERIAL TRUE)
set_tests_properties(web_page_plays_as_the_desktop_in_a_browser PROPERTIES
    FIXTURES_REQUIRED web_page TIMEOUT 1200 LABELS web RUN_SERIAL TRUE)
add_test(NAME web_page_plays_by_touch_on_a_phone
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/touch_test.sh $<TARGET_FILE:marrowdeep-headless>)
set_tests_properties(web_page_plays_by_touch_on_a_phone PROPERTIES
    FIXTURES_REQUIRED web_page TIMEOUT 600 LABELS web RUN_SERIAL TRUE)
