# Device archive: the library list and the device files of data/edf become one generated source of
# the devices library holding the archive "&:edf.zip" as bytes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(EDF_DIR ${CMAKE_CURRENT_LIST_DIR})
set(EDF_DATA_CPP ${CMAKE_BINARY_DIR}/generated/edf-data.cpp CACHE INTERNAL "generated device archive source")
file(GLOB EDF_SOURCES CONFIGURE_DEPENDS ${EDF_DIR}/*.lst ${EDF_DIR}/*.edf ${EDF_DIR}/*.udf ${EDF_DIR}/*.emf)
add_custom_command(
  OUTPUT ${EDF_DATA_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${EDF_DIR}/mkedf.py --src ${EDF_DIR} --out ${EDF_DATA_CPP}
          --zip ${CMAKE_BINARY_DIR}/generated/edf.zip
  DEPENDS ${EDF_DIR}/mkedf.py ${EDF_SOURCES}
  COMMENT "Building the device archive"
  VERBATIM)
add_custom_target(edf_data DEPENDS ${EDF_DATA_CPP})
set_source_files_properties(${EDF_DATA_CPP} PROPERTIES GENERATED TRUE)
# The devices library is defined after the data sets; attach the source once it exists.
function(edf_attach_to_devices)
  target_sources(fw_devices PRIVATE ${EDF_DATA_CPP})
  add_dependencies(fw_devices edf_data)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL edf_attach_to_devices)
