# fw_module(NAME [EXTRA_SOURCES ...]): the static library of one firmware module, built from every
# *.cpp of its folder. A module's own CMakeLists.txt may add generated sources or extra libraries.
set(FW_MODULE_TARGETS "" CACHE INTERNAL "")
function(fw_module name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(fw_${name} STATIC ${srcs} ${ARGN})
  target_link_libraries(fw_${name} PUBLIC fw_common)
  set(FW_MODULE_TARGETS ${FW_MODULE_TARGETS} fw_${name} CACHE INTERNAL "")
endfunction()

# Settings every test program shares: the libraries and the paths the tests read.
function(fw_test_settings t)
  target_link_libraries(${t} PRIVATE firmware GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${t} PRIVATE
    SOURCE_ROOT="${CMAKE_SOURCE_DIR}" SHARED_INDEX="${CMAKE_SOURCE_DIR}/../shared/index"
    CONTROLLER_PATH="$<TARGET_FILE:controller>" RELAY_PATH="$<TARGET_FILE:link-relay>")
endfunction()

# The test framework's headers, compiled once and reused by every test program (they are most of
# the time it takes to compile a test file).
function(fw_test_pch)
  add_executable(test_pch ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
  fw_test_settings(test_pch)
  target_precompile_headers(test_pch PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <cstring> <cstdlib> <cstdio> <fstream>)
endfunction()

# fw_test(FILE): one GoogleTest program per test file, linked with every module.
function(fw_test file)
  get_filename_component(stem ${file} NAME_WE)
  get_filename_component(dir ${file} DIRECTORY)
  get_filename_component(mod ${dir} NAME)
  set(t test_${mod}_${stem})
  add_executable(${t} ${file})
  fw_test_settings(${t})
  target_precompile_headers(${t} REUSE_FROM test_pch)
  if(mod STREQUAL "e2e")
    add_dependencies(${t} controller link-relay)
  endif()
  gtest_discover_tests(${t} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
