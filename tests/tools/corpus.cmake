# The game corpus: 100 games of random keys and 100 of the automatic player,
# each reduced to a hash of every frame and every message it showed. Any
# change to what the game shows or draws fails here, naming the game.
set(CORPUS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/corpus/game_corpus.sh)
set(CORPUS_DATA ${CMAKE_CURRENT_LIST_DIR}/data/game_corpus.txt)
foreach(mode fuzz bot)
    foreach(first RANGE 1 76 25)
        math(EXPR last "${first} + 24")
        set(name game_corpus_${mode}_seeds_${first}_to_${last})
        add_test(NAME ${name}
            COMMAND bash ${CORPUS_SCRIPT} $<TARGET_FILE:marrowdeep-headless> ${mode} ${first} ${last} ${CORPUS_DATA})
        set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS corpus)
    endforeach()
endforeach()
