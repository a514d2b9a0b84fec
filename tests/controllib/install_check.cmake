# Installs the control library into a prefix that already holds a folder with a file of its
# own and an empty folder, installs it once more over itself, checks it from a fresh process
# and its library's dependencies, runs the installed uninstall script and checks that exactly
# what was there before is left.
# Arguments: BUILD_DIR, PROBE, WORK_DIR, QT_PLUGINS (the plugin folder below a prefix).
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/lib/keep.txt "not the library's")
file(MAKE_DIRECTORY ${WORK_DIR}/include)
function(list_prefix out)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
  list(SORT entries)
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()
list_prefix(before)

foreach(pass first again)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR} --component QxControls
    RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install (${pass}) failed: ${rc}")
  endif()
endforeach()
set(env ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=${WORK_DIR}/${QT_PLUGINS})
execute_process(COMMAND ${env} ${PROBE} present RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed library: checks failed")
endif()

# The library needs Qt's Core, Gui and Widgets and no other Qt library, nor do those bring in
# Qt PrintSupport.
file(GLOB library ${WORK_DIR}/lib/libQxControls.so.*.*)
execute_process(COMMAND readelf -d ${library} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
string(REGEX MATCHALL "libQt6[A-Za-z]+" needed "${dynamic}")
list(SORT needed)
if(NOT rc EQUAL 0 OR NOT needed STREQUAL "libQt6Core;libQt6Gui;libQt6Widgets")
  message(FATAL_ERROR "the installed library needs ${needed}")
endif()
execute_process(COMMAND ldd ${library} OUTPUT_VARIABLE loaded RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR loaded MATCHES "PrintSupport")
  message(FATAL_ERROR "the installed library loads:\n${loaded}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/lib/cmake/QxControls/QxControlsUninstall.cmake
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "uninstall failed: ${rc}")
endif()
execute_process(COMMAND ${env} ${PROBE} absent RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "removed library: checks failed")
endif()
list_prefix(after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "after uninstalling the prefix holds\n  ${after}\ninstead of\n  ${before}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
