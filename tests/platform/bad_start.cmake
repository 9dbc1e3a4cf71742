# The game program started over a broken Data folder or without a video
# system, on the headless video driver.
foreach(case empty_font font_not_a_bitmap truncated_font font_of_unknown_depth compressed_font
        font_of_impossible_height font_is_a_folder unreadable_font font_glyphs_too_narrow
        font_glyphs_too_low icon_as_font no_such_video_driver)
    add_test(NAME program_refuses_${case}
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/bad_start.sh $<TARGET_FILE:marrowdeep>
                ${CMAKE_SOURCE_DIR}/Data ${case})
    set_tests_properties(program_refuses_${case} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
foreach(case truncated_icon icon_not_a_bitmap)
    add_test(NAME program_runs_with_${case}
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/corrupt_icon.sh $<TARGET_FILE:marrowdeep>
                ${CMAKE_SOURCE_DIR}/Data ${case})
endforeach()
