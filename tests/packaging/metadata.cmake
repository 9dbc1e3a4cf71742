# What the install step ships for the desktop and the manual: each file as
# configured for this build, checked by its own validator.
add_test(NAME desktop_entry_validates
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/validate.sh desktop ${CMAKE_BINARY_DIR}/packaging/marrowdeep.desktop)
add_test(NAME appstream_metadata_validates
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/validate.sh metainfo
            ${CMAKE_SOURCE_DIR}/packaging/io.github.marrowdeep.marrowdeep.metainfo.xml)
add_test(NAME manual_page_reads_without_warnings
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/validate.sh manual ${CMAKE_BINARY_DIR}/packaging/marrowdeep.6)
set_tests_properties(desktop_entry_validates appstream_metadata_validates
                     manual_page_reads_without_warnings PROPERTIES SKIP_RETURN_CODE 77)
# The title page writes its version as text; it must be the one the package,
# the manual and --version carry.
string(REPLACE "." "\\." escaped_version "${PROJECT_VERSION}")
add_test(NAME title_page_names_the_package_version
    COMMAND marrowdeep-headless --seed 1 --format text)
set_tests_properties(title_page_names_the_package_version PROPERTIES
    PASS_REGULAR_EXPRESSION "^Marrowdeep ${escaped_version} ")
