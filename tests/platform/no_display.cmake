# The game program started without a reachable display and without a chosen
# video driver: no text art, no invisible window, but the error and exit 1.
foreach(case display_unset display_gone)
    add_test(NAME program_without_a_display_${case}
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke/no_display.sh $<TARGET_FILE:marrowdeep> ${case})
endforeach()
