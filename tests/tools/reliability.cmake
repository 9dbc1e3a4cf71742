# Long runs of the headless runner with the world check after every update:
# random keys, the automatic player, and the player with bursts of random
# keys. Under the sanitizers of ./test they also catch memory faults and
# leaks. The seeds are split over several tests so that ctest -j runs them
# side by side; each has a time limit, so a hang fails instead of stalling.
set(RELIABILITY_RUNNER $<TARGET_FILE:marrowdeep-headless>)
set(RELIABILITY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/reliability/run_seeds.sh)
set(RELIABILITY_FUZZ_KEYS 5000)

# mode, first seed, last seed. A random player seldom outlives a few hundred
# keys, so the fuzz takes 150 seeds to press a quarter of a million keys.
set(RELIABILITY_RUNS "bot 1 10" "bot 11 20")
foreach(first RANGE 1 141 10)
    math(EXPR last "${first} + 9")
    list(APPEND RELIABILITY_RUNS "fuzz ${first} ${last}")
endforeach()
foreach(first RANGE 1 31 10)
    math(EXPR last "${first} + 9")
    list(APPEND RELIABILITY_RUNS "noisy ${first} ${last}")
endforeach()
foreach(run ${RELIABILITY_RUNS})
    separate_arguments(run)
    list(GET run 0 mode)
    list(GET run 1 first)
    list(GET run 2 last)
    set(name reliability_${mode}_seeds_${first}_to_${last})
    add_test(NAME ${name}
        COMMAND bash ${RELIABILITY_SCRIPT} ${RELIABILITY_RUNNER} ${mode} ${first} ${last}
                ${RELIABILITY_FUZZ_KEYS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS reliability)
endforeach()
