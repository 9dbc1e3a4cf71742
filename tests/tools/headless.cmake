# The runner's own tests link its library; the ones that start the program
# need it built first.
foreach(test bot_test fuzz_keys_test determinism_test recording_fuzz_test catching_up_test
        replay_seeker_test game_snapshot_test packed_snapshot_test)
    if(TARGET ${test})
        target_link_libraries(${test} PRIVATE marrowdeep_headless)
    endif()
endforeach()
if(TARGET headless_runner_test)
    add_dependencies(headless_runner_test marrowdeep-headless)
endif()
