# cmake -DPAGE_DIR=... -DTEMPLATE=... -DFILES=a,b -P write_worker.cmake
# Writes PAGE_DIR/worker.js: the template with the page's files and a hash
# of all of them, so that any change to the build is a new worker.
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(listed "\"./\"")
foreach(file ${FILES})
    file(SHA256 ${PAGE_DIR}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    string(APPEND listed ", \"${file}\"")
endforeach()
string(SHA256 BUILD_HASH "${hashes}")
string(SUBSTRING ${BUILD_HASH} 0 16 BUILD_HASH)
set(BUILD_FILES "${listed}")
configure_file(${TEMPLATE} ${PAGE_DIR}/worker.js @ONLY)
