# Installs the control library into a fresh prefix, checks it from a fresh process, removes
# the installed files as the install manifest lists them and checks that nothing is left.
# Arguments: BUILD_DIR, PROBE, WORK_DIR, QT_PLUGINS (the plugin folder below a prefix).
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR} --component QxControls
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
set(env ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=${WORK_DIR}/${QT_PLUGINS})
execute_process(COMMAND ${env} ${PROBE} present RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed library: checks failed")
endif()
file(STRINGS ${BUILD_DIR}/install_manifest_QxControls.txt installed)
file(REMOVE ${installed})
execute_process(COMMAND ${env} ${PROBE} absent RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "removed library: checks failed")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
