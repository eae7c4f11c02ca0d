# fw_module(NAME [USES MODULE...] [SOURCES FILE...]): the static library of one firmware module,
# built from every *.cpp of its folder and the extra SOURCES, linked with the modules it USES. A
# module may use only modules that stand before it in FW_MODULES (the layer order, from the
# bottom); naming another stops the configuration. A module's own CMakeLists.txt may add generated
# sources or extra libraries.
function(fw_module name)
  cmake_parse_arguments(ARG "" "" "USES;SOURCES" ${ARGN})
  list(FIND FW_MODULES ${name} own)
  if(own LESS 0)
    message(FATAL_ERROR "module ${name} is not listed in FW_MODULES")
  endif()
  set(libs "")
  foreach(u ${ARG_USES})
    list(FIND FW_MODULES ${u} below)
    if(below LESS 0 OR NOT below LESS own)
      message(FATAL_ERROR "module ${name} uses ${u}, which does not stand below it in FW_MODULES")
    endif()
    list(APPEND libs fw_${u})
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs AND NOT ARG_SOURCES)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(fw_${name} STATIC ${srcs} ${ARG_SOURCES})
  target_link_libraries(fw_${name} PUBLIC fw_common ${libs})
endfunction()

# Settings every test program shares: the libraries.
function(fw_test_settings t)
  target_link_libraries(${t} PRIVATE ${FW_TEST_FIRMWARE} GTest::gtest GTest::gmock GTest::gtest_main)
  # Against the shared library the test programs are not relinked when only its contents change.
  # Position-independent code reaches the library's data through its address table, so a program
  # holds no copy of the library's data whose size a change of the dictionary could make stale.
  if(SHARED_TEST_FIRMWARE)
    target_compile_options(${t} PRIVATE -fPIC)
  endif()
endfunction()

# The paths some tests read (source tree, name index, the programs they start). Only the programs
# that name them get them: they differ between checkouts, and a compile whose command line holds
# them cannot be reused from the compiler cache of another checkout.
function(fw_test_paths t file)
  file(READ ${file} text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  get_filename_component(dir ${file} DIRECTORY)
  get_filename_component(mod ${dir} NAME)
  if(mod STREQUAL "e2e" OR text MATCHES "SOURCE_ROOT|SHARED_INDEX|CONTROLLER_PATH|RELAY_PATH")
    target_compile_definitions(${t} PRIVATE
      SOURCE_ROOT="${CMAKE_SOURCE_DIR}" SHARED_INDEX="${CMAKE_SOURCE_DIR}/../shared/index"
      CONTROLLER_PATH="$<TARGET_FILE:controller>" RELAY_PATH="$<TARGET_FILE:link-relay>"
      FEX_CLIENT_PATH="$<TARGET_FILE:fex-client>")
  endif()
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
  fw_test_paths(${t} ${file})
  target_precompile_headers(${t} REUSE_FROM test_pch)
  if(mod STREQUAL "e2e")
    add_dependencies(${t} controller link-relay fex-client)
  endif()
  gtest_discover_tests(${t} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
