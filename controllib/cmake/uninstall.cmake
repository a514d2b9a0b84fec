# Removes the QxControls library from the prefix it was installed into:
#   cmake -P <prefix>/lib/cmake/QxControls/QxControlsUninstall.cmake
# Every file the install put there goes, then every folder that the install made, once it is
# empty. Folders that were there before, and files that others put into them, stay.
set(files_list "${CMAKE_CURRENT_LIST_DIR}/QxControlsInstalledFiles.txt")
set(folders_list "${CMAKE_CURRENT_LIST_DIR}/QxControlsMadeFolders.txt")
foreach(list IN ITEMS "${files_list}" "${folders_list}")
  if(NOT EXISTS "${list}")
    message(FATAL_ERROR "No list of what the install put there: ${list} is missing.")
  endif()
endforeach()
file(STRINGS "${files_list}" files)
file(STRINGS "${folders_list}" folders)

foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "Cannot remove ${file}")
    endif()
  endif()
endforeach()

# Deepest first, so a folder is empty once the folders in it are gone.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*")
    if(NOT left)
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
message(STATUS "Removed QxControls.")
