# Where the game finds its data, what `cmake --install` lays out (a games
# layout: the program in games/, its Data in share/games/marrowdeep/) and the
# Debian package built from it. Included once from the top-level list.
include(GNUInstallDirs)

set(MARROWDEEP_INSTALL_GAMESDIR games CACHE STRING "Where the game is installed, under the prefix")
set(MARROWDEEP_INSTALL_DATAFOLDER ${CMAKE_INSTALL_DATADIR}/games/marrowdeep
    CACHE STRING "The folder holding the game's Data, under the prefix")
set(MARROWDEEP_INSTALL_DOCFOLDER ${CMAKE_INSTALL_DATAROOTDIR}/doc/marrowdeep)
set(MARROWDEEP_INSTALLED_PROGRAM ${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_GAMESDIR}/marrowdeep)

# The program looks for Data in the installed folder, then in the same folder
# relative to itself (a relocated install, an unpacked package), then beside
# itself, where the build tree links it.
file(RELATIVE_PATH data_from_program ${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_GAMESDIR}
     ${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_DATAFOLDER})
target_compile_definitions(marrowdeep_platform PRIVATE
    MARROWDEEP_INSTALLED_DATA="${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_DATAFOLDER}"
    MARROWDEEP_DATA_FROM_EXECUTABLE="${data_from_program}")
# The command line's help names the installed readme.
target_compile_definitions(marrowdeep_app PRIVATE
    MARROWDEEP_INSTALLED_DOC="${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_DOCFOLDER}")
if(NOT EXISTS ${CMAKE_BINARY_DIR}/Data)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/Data ${CMAKE_BINARY_DIR}/Data RESULT ignored SYMBOLIC)
endif()

# Files made at configure time: the menu entry and the manual page name the
# installed folders, and Debian wants the manual page and the change log
# compressed without a time stamp.
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(MARROWDEEP_INSTALLED_DATA ${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_DATAFOLDER})
set(MARROWDEEP_DATA_FROM_PROGRAM ${data_from_program})
set(MARROWDEEP_INSTALLED_DOC ${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_DOCFOLDER})
set(MARROWDEEP_INSTALLED_GAMES ${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_GAMESDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/marrowdeep.desktop.in ${packaging_out}/marrowdeep.desktop
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/marrowdeep.6.in ${packaging_out}/marrowdeep.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${packaging_out}/changelog COPYONLY)
foreach(page marrowdeep.6 changelog)
    execute_process(COMMAND gzip -9nc ${packaging_out}/${page} OUTPUT_FILE ${packaging_out}/${page}.gz
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${packaging_out}/${page}")
    endif()
endforeach()

install(TARGETS marrowdeep RUNTIME DESTINATION ${MARROWDEEP_INSTALL_GAMESDIR})
# A stripped install (the package's) also drops the compilers' notes, as
# Debian's own packaging tools do.
if(CMAKE_OBJCOPY)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_GAMESDIR}/marrowdeep\"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR \"objcopy could not take the .comment section out of the game\")
    endif()
endif()")
endif()
install(FILES ${CMAKE_SOURCE_DIR}/Data/tiles_ascii.bmp ${CMAKE_SOURCE_DIR}/Data/icon32.bmp
        DESTINATION ${MARROWDEEP_INSTALL_DATAFOLDER}/Data)
install(FILES ${CMAKE_SOURCE_DIR}/readme.txt ${CMAKE_CURRENT_LIST_DIR}/copyright
              ${packaging_out}/changelog.gz ${CMAKE_SOURCE_DIR}/Data/DejaVu-LICENSE.txt
        DESTINATION ${MARROWDEEP_INSTALL_DOCFOLDER})
# The font's licence stays beside the font, as a link to the copy among the
# documents, where Debian wants every document to be.
file(RELATIVE_PATH licence_from_data ${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_DATAFOLDER}/Data
     ${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_DOCFOLDER}/DejaVu-LICENSE.txt)
install(CODE "set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MARROWDEEP_INSTALL_DATAFOLDER}/Data/DejaVu-LICENSE.txt\")
message(STATUS \"Installing: \${link} -> ${licence_from_data}\")
file(REMOVE \"\${link}\")
file(CREATE_LINK \"${licence_from_data}\" \"\${link}\" SYMBOLIC)")
# A false alarm of lintian's, explained in the file.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME marrowdeep)
install(FILES ${packaging_out}/marrowdeep.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging_out}/marrowdeep.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/io.github.marrowdeep.marrowdeep.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
# The sizes are the tile generator's: whatever it drew.
file(GLOB desktop_icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Data/icons/marrowdeep-*.png)
foreach(icon ${desktop_icons})
    string(REGEX REPLACE ".*marrowdeep-([0-9]+)\\.png$" "\\1" size ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
            RENAME marrowdeep.png)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake)
