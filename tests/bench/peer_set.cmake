# The set of levels the peers benchmark times lives in bench/; its test
# builds it here, where no libtcod is needed.
target_sources(peer_set_test PRIVATE ${CMAKE_SOURCE_DIR}/bench/peer_set.cpp)
target_include_directories(peer_set_test PRIVATE ${CMAKE_SOURCE_DIR}/bench)
