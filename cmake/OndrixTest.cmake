# A sanitized build runs several times slower: its tests get more time.
if(ONDRIX_SANITIZE)
  set(ONDRIX_TEST_TIMEOUT 1800)
else()
  set(ONDRIX_TEST_TIMEOUT 600)
endif()

# ondrix_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test executable per unit, registered with CTest, run offscreen.
function(ondrix_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ondrix_testsupport ${T_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ONDRIX_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${ONDRIX_TEST_TIMEOUT})
endfunction()

# ondrix_add_tests_in_folder(LIBS <targets...>): every tst_*.cpp of the calling folder becomes
# one test executable named after its file.
function(ondrix_add_tests_in_folder)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    ondrix_add_test(${name} SOURCES ${src} LIBS ${T_LIBS})
  endforeach()
endfunction()
