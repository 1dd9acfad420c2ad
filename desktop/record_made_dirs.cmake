# Run first by `cmake --install`: notes which of the install's folders do not exist yet, so
# the uninstall target removes those it made, once empty, and never a folder that was there.
#   In: DIRS (folders under the prefix that the install writes into), RECORD.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(made)
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" made) # an install before this one that was not undone
endif()
foreach(dir IN LISTS DIRS)
  set(path "${root}/${dir}")
  # Up to the first folder that is there, the prefix itself and any above it included.
  while(NOT EXISTS "${path}")
    list(APPEND made "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${RECORD}" "${text}\n")
