# cmake -DDIST=folder -DBROTLI=brotli -DGZIP=gzip -P compress_dist.cmake
# Writes beside every file of DIST its precompressed copies, FILE.br and FILE.gz, for a host to
# send to a browser that accepts them (scripts/serve-web.py does): the first load is a download.
# gzip leaves out the name and time, so the same build gives the same bytes.
file(GLOB stale "${DIST}/*.br" "${DIST}/*.gz")
if(stale)
  file(REMOVE ${stale})
endif()
file(GLOB files LIST_DIRECTORIES false "${DIST}/*")
foreach(file IN LISTS files)
  execute_process(COMMAND "${BROTLI}" --force --best --keep "--output=${file}.br" "${file}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${GZIP}" --best --no-name --stdout "${file}" OUTPUT_FILE "${file}.gz"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
