# Run with -DSOURCE_DIR=<repository> -DSTAMP=<file>: fails naming every
# include under src/ that reaches a layer not below its own, and every SDL
# include outside src/platform.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

set(violations "")
foreach(layer ${MARROWDEEP_LAYERS})
    set(allowed ${layer} ${MARROWDEEP_LAYER_DEPS_${layer}})
    file(GLOB files ${SOURCE_DIR}/src/${layer}/*.cpp ${SOURCE_DIR}/src/${layer}/*.h)
    # The program's entry sits in the back end's folder but on top of everything.
    list(FILTER files EXCLUDE REGEX ".*/src/platform/main\\.cpp$")
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line ${includes})
            if(line MATCHES "[\"<]SDL" AND NOT layer STREQUAL "platform")
                string(APPEND violations "${file}: ${line} (only src/platform includes SDL)\n")
            elseif(line MATCHES "\"([a-z_]+)/[^\"]+\"")
                set(target ${CMAKE_MATCH_1})
                list(FIND MARROWDEEP_LAYERS ${target} known)
                list(FIND allowed ${target} fine)
                if(known GREATER -1 AND fine EQUAL -1)
                    string(APPEND violations "${file}: ${line} (${layer} may include only: ${allowed})\n")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes against the layers:\n${violations}")
endif()
file(TOUCH ${STAMP})
