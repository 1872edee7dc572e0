# Removes from the web stage every file this build no longer stages (a content file deleted, a
# sound now staged under another name), so the package holds nothing from an earlier build.
# STAGE: the stage folder; KEEP: a file listing the staged paths, one a line; STAMP: touched
# when something was removed, so the package is made again.
file(STRINGS "${KEEP}" keep)
file(GLOB_RECURSE present LIST_DIRECTORIES false "${STAGE}/*")
set(removed FALSE)
foreach(file IN LISTS present)
  list(FIND keep "${file}" at)
  if(at EQUAL -1)
    file(REMOVE "${file}")
    set(removed TRUE)
  endif()
endforeach()
if(removed OR NOT EXISTS "${STAMP}")
  file(TOUCH "${STAMP}")
endif()
