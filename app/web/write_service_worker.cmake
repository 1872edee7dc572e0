# cmake -DDIST=folder -DTEMPLATE=service-worker.js.in -P write_service_worker.cmake
# Writes DIST/service-worker.js: the build's files with the SHA-256 of each, which the worker
# checks every download against, and a version that changes whenever any of their bytes do, so
# a new build replaces the cached one whole. The precompressed copies (.br, .gz) are the host's
# business: the browser receives the files themselves.
file(GLOB files RELATIVE "${DIST}" "${DIST}/*")
list(REMOVE_ITEM files service-worker.js)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT files)
set(hashes "")
file(SHA256 "${DIST}/index.html" index_hash)
set(PAWPATH_WEB_FILES "'./': '${index_hash}'")
foreach(file IN LISTS files)
  file(SHA256 "${DIST}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND PAWPATH_WEB_FILES ",\n  '${file}': '${hash}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 PAWPATH_WEB_VERSION)
configure_file("${TEMPLATE}" "${DIST}/service-worker.js" @ONLY)
