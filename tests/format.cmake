# Every C++ file is as .clang-format lays it out; tools/check-format --fix
# formats the ones that are not.
add_test(NAME sources_follow_clang_format COMMAND ${CMAKE_SOURCE_DIR}/tools/check-format)
