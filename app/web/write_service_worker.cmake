# cmake -DDIST=folder -DTEMPLATE=service-worker.js.in -P write_service_worker.cmake
# Writes DIST/service-worker.js: the list of the build's files, and a version that changes
# whenever any of their bytes do, so a new build replaces the cached one whole.
file(GLOB files RELATIVE "${DIST}" "${DIST}/*")
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(hashes "")
set(PAWPATH_WEB_FILES "'./'")
foreach(file IN LISTS files)
  file(SHA256 "${DIST}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND PAWPATH_WEB_FILES ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 PAWPATH_WEB_VERSION)
configure_file("${TEMPLATE}" "${DIST}/service-worker.js" @ONLY)
