# Installs the control library into a fresh prefix, builds the host project in consumer/
# against it (find_package, forms compiled by uic, every header alone without Qt's keywords)
# and runs its tests, with the installed Designer plugin on QT_PLUGIN_PATH for the forms that
# are also loaded at run time and for Designer; then asks the package for a component it lacks.
# Arguments: BUILD_DIR, WORK_DIR, SOURCE_DIR, DRIVING_DIR, CXX_COMPILER, CXX_FLAGS,
# LINKER_FLAGS, LAUNCHER (may be empty), QT_PLUGINS (the plugin folder below a prefix).
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix --component QxControls
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DDRIVING_DIR=${DRIVING_DIR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the host project failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel 4 RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the host project failed: ${rc}")
endif()
foreach(test tst_consumerform tst_formbothways tst_layouthost tst_designersave tst_hostuse)
  set(test_env QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=${WORK_DIR}/prefix/${QT_PLUGINS})
  if(test STREQUAL "tst_designersave" AND DEFINED ENV{LSAN_OPTIONS})
    # Whole stacks, so that the suppression of Designer's own leak finds its frame.
    list(APPEND test_env "LSAN_OPTIONS=$ENV{LSAN_OPTIONS}:fast_unwind_on_malloc=0")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${test_env} ${WORK_DIR}/build/${test}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the host project's ${test} failed: ${rc}")
  endif()
endforeach()

# The package has no components: asking for one fails, required or not.
file(WRITE ${WORK_DIR}/component/CMakeLists.txt "cmake_minimum_required(VERSION 3.16)
project(component LANGUAGES CXX)
find_package(QxControls COMPONENTS Bogus)
if(QxControls_FOUND)
  message(FATAL_ERROR \"found with an unknown component\")
endif()
find_package(QxControls REQUIRED COMPONENTS Bogus)
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/component -B ${WORK_DIR}/component/build
    -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "Bogus" OR err MATCHES "found with an unknown component")
  message(FATAL_ERROR "find_package with an unknown component: ${rc}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
