# Run by the install before it copies anything (qxcontrols_folders: the folders it puts files
# in, below the prefix): notes the folders that it is about to make, the prefix and folders
# above it included, so that uninstalling takes away those and no other.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE qxcontrols_prefix)
set(qxcontrols_made_folders "")
foreach(folder IN LISTS qxcontrols_folders)
  cmake_path(APPEND qxcontrols_prefix "${folder}" OUTPUT_VARIABLE path)
  cmake_path(NORMAL_PATH path)
  string(REGEX REPLACE "(.)/+$" "\\1" path "${path}")
  while(NOT EXISTS "$ENV{DESTDIR}${path}")
    list(APPEND qxcontrols_made_folders "${path}")
    cmake_path(GET path PARENT_PATH path)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES qxcontrols_made_folders)
