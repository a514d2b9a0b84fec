# Run by the install after it has copied everything: writes the two lists that
# QxControlsUninstall.cmake reads beside them, the files that the install put into the prefix
# and the folders that it made. An install over an earlier one keeps the earlier lists' entries.
cmake_path(APPEND qxcontrols_prefix "${qxcontrols_cmake_dir}" OUTPUT_VARIABLE list_dir)
set(files_list "${list_dir}/QxControlsInstalledFiles.txt")
set(folders_list "${list_dir}/QxControlsMadeFolders.txt")

set(files "")
set(folders "")
if(EXISTS "$ENV{DESTDIR}${files_list}")
  file(STRINGS "$ENV{DESTDIR}${files_list}" files)
endif()
if(EXISTS "$ENV{DESTDIR}${folders_list}")
  file(STRINGS "$ENV{DESTDIR}${folders_list}" folders)
endif()
# The manifest holds the staged paths; the lists hold where the files end up.
string(LENGTH "$ENV{DESTDIR}" staged)
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  string(SUBSTRING "${file}" ${staged} -1 file)
  list(APPEND files "${file}")
endforeach()
list(APPEND files "${files_list}" "${folders_list}")
list(APPEND folders ${qxcontrols_made_folders})
list(REMOVE_DUPLICATES files)
list(REMOVE_DUPLICATES folders)

list(JOIN files "\n" text)
file(WRITE "$ENV{DESTDIR}${files_list}" "${text}\n")
list(JOIN folders "\n" text)
file(WRITE "$ENV{DESTDIR}${folders_list}" "${text}\n")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${files_list}" "$ENV{DESTDIR}${folders_list}")
message(STATUS "Uninstall with: cmake -P ${list_dir}/QxControlsUninstall.cmake")
