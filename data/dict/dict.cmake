# Parameter dictionary: data/dict/params.tsv -> generated/Database/DICT-GEN.cpp (definitions, name
# pools, number index, storage layout), generated/Database/DB-PNUMS.h (numbers by name) and
# generated/actions/ACT-TABLE-GEN.cpp (the write actions and point-name builders by number).
# The generator also scans the module folders for write actions, description builders and default
# functions named in the table, so it runs again whenever a module source changes (its outputs
# are only rewritten when their content changes).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(DICT_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DICT_OUT ${CMAKE_BINARY_DIR}/generated/Database)
set(dict_scan_sources "")
foreach(m ${FW_MODULES})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${m}/*.cpp)
  list(APPEND dict_scan_sources ${srcs})
endforeach()

add_custom_command(
  OUTPUT ${DICT_OUT}/DICT-GEN.cpp ${DICT_OUT}/DB-PNUMS.h ${CMAKE_BINARY_DIR}/generated/actions/ACT-TABLE-GEN.cpp
  COMMAND Python3::Interpreter ${DICT_DIR}/gen_dict.py ${DICT_DIR}/params.tsv
          ${CMAKE_SOURCE_DIR}/Database/DB74-DEF.h ${CMAKE_BINARY_DIR}/generated ${CMAKE_SOURCE_DIR}
          ${FW_MODULES}
  DEPENDS ${DICT_DIR}/gen_dict.py ${DICT_DIR}/params.tsv ${CMAKE_SOURCE_DIR}/Database/DB74-DEF.h
          ${CMAKE_SOURCE_DIR}/Database/DICT-TABLES.cpp ${dict_scan_sources}
  COMMENT "Generating the parameter dictionary"
  VERBATIM)
add_custom_target(dict_gen DEPENDS ${DICT_OUT}/DICT-GEN.cpp ${DICT_OUT}/DB-PNUMS.h
                  ${CMAKE_BINARY_DIR}/generated/actions/ACT-TABLE-GEN.cpp)
# Every module may include DB-PNUMS.h: generate before any firmware source compiles.
add_dependencies(fw_common dict_gen)

# The Database and actions libraries are created after the data sets; attach the generated sources
# once the top-level directory has been processed.
function(dict_attach_generated)
  target_sources(fw_Database PRIVATE ${CMAKE_BINARY_DIR}/generated/Database/DICT-GEN.cpp)
  add_dependencies(fw_Database dict_gen)
  target_sources(fw_actions PRIVATE ${CMAKE_BINARY_DIR}/generated/actions/ACT-TABLE-GEN.cpp)
  add_dependencies(fw_actions dict_gen)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL dict_attach_generated)
