# Language data: the phrase source, option lists and display-code names become one generated source
# of the kernel library holding the language archive "&:lng.zip" (as bytes), the name blocks and
# the option-list records.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LNG_DIR ${CMAKE_CURRENT_LIST_DIR})
set(LNG_DATA_CPP ${CMAKE_BINARY_DIR}/generated/lng-data.cpp CACHE INTERNAL "generated phrase data source")
add_custom_command(
  OUTPUT ${LNG_DATA_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${LNG_DIR}/mklng.py --src ${LNG_DIR} --out ${LNG_DATA_CPP}
          --zip ${CMAKE_BINARY_DIR}/generated/lng.zip
  DEPENDS ${LNG_DIR}/mklng.py ${LNG_DIR}/phrases.txt ${LNG_DIR}/lists.txt ${LNG_DIR}/codenames.txt
  COMMENT "Building the language archive and phrase data"
  VERBATIM)
add_custom_target(lng_data DEPENDS ${LNG_DATA_CPP})
set_source_files_properties(${LNG_DATA_CPP} PROPERTIES GENERATED TRUE)
# The kernel library is defined after the data sets; attach the source once it exists.
function(lng_attach_to_kernel)
  target_sources(fw_kernel PRIVATE ${LNG_DATA_CPP})
  add_dependencies(fw_kernel lng_data)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lng_attach_to_kernel)
