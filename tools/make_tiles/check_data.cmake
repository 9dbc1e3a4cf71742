# cmake -DGENERATOR=... -DFONT=... -DDATA_DIR=... -DWORK_DIR=... -P check_data.cmake
# Fails when the files in Data/ (bitmaps and desktop icons) are not what the
# generator draws today from FONT; skips when the font is not installed.
if(NOT EXISTS "${FONT}")
    message(STATUS "skipped: ${FONT} is not installed (Debian: fonts-dejavu-core)")
    return()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${GENERATOR} ${FONT} ${WORK_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_tiles failed: ${result}")
endif()
# Every file the generator writes, the desktop icons included.
file(GLOB_RECURSE written RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
if(NOT written)
    message(FATAL_ERROR "make_tiles wrote nothing")
endif()
foreach(name ${written})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${name} ${DATA_DIR}/${name}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "Data/${name} differs from the generator's output; run make_tiles ${FONT} Data")
    endif()
endforeach()
