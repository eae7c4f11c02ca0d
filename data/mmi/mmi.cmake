# Operator-interface data: the display fonts and icon bitmaps rendered from the DejaVu fonts (and
# the two-byte glyphs from a CJK font) with FreeType (data/mmi/mkfont.cpp, a build tool), and the screen sources (data/mmi/*.scr) packed into
# screen records (data/mmi/mkscreens.py). Both become generated sources of the kernel library.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(Freetype REQUIRED)
set(MMI_DATA_DIR ${CMAKE_CURRENT_LIST_DIR})
set(MMI_GEN ${CMAKE_BINARY_DIR}/generated/Mmi CACHE INTERNAL "generated operator-interface sources")
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "folder of the DejaVu fonts")
set(CJK_FONT /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc CACHE FILEPATH "the CJK font of the two-byte glyphs")

add_executable(mmi_mkfont ${MMI_DATA_DIR}/mkfont.cpp)
target_link_libraries(mmi_mkfont PRIVATE Freetype::Freetype)

add_custom_command(
  OUTPUT ${MMI_GEN}/glyphs.tsv
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MMI_GEN}
  COMMAND Python3::Interpreter ${MMI_DATA_DIR}/glyphlist.py ${CMAKE_SOURCE_DIR}/kernel/LANG-TABLE.cpp
          ${MMI_GEN}/glyphs.tsv
  DEPENDS ${MMI_DATA_DIR}/glyphlist.py ${CMAKE_SOURCE_DIR}/kernel/LANG-TABLE.cpp
  COMMENT "Listing the display font rows"
  VERBATIM)
add_custom_command(
  OUTPUT ${MMI_GEN}/glyphs2.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MMI_GEN}
  COMMAND Python3::Interpreter ${MMI_DATA_DIR}/glyph2list.py ${CMAKE_SOURCE_DIR}/kernel/LANG-TABLE.cpp
          ${CMAKE_SOURCE_DIR}/data/lng/phrases.txt ${MMI_GEN}/glyphs2.txt
  DEPENDS ${MMI_DATA_DIR}/glyph2list.py ${CMAKE_SOURCE_DIR}/kernel/LANG-TABLE.cpp ${CMAKE_SOURCE_DIR}/data/lng/phrases.txt
  COMMENT "Listing the two-byte characters of the display font"
  VERBATIM)
add_custom_command(
  OUTPUT ${MMI_GEN}/MMI-FONT-GEN.cpp
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:mmi_mkfont>
          ${DEJAVU_DIR}/DejaVuSansMono.ttf ${DEJAVU_DIR}/DejaVuSansMono-Bold.ttf ${DEJAVU_DIR}/DejaVuSans-Bold.ttf ${MMI_GEN}/glyphs.tsv
          ${MMI_DATA_DIR}/icons.txt ${MMI_GEN}/MMI-FONT-GEN.cpp ${CJK_FONT} ${MMI_GEN}/glyphs2.txt
  DEPENDS mmi_mkfont ${MMI_GEN}/glyphs.tsv ${MMI_DATA_DIR}/icons.txt ${MMI_GEN}/glyphs2.txt
  COMMENT "Rendering the display fonts and icons"
  VERBATIM)

file(GLOB mmi_screen_sources CONFIGURE_DEPENDS ${MMI_DATA_DIR}/*.scr)
add_custom_command(
  OUTPUT ${MMI_GEN}/MMI-SCREENS-GEN.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MMI_GEN}
  COMMAND Python3::Interpreter ${MMI_DATA_DIR}/mkscreens.py ${MMI_DATA_DIR} ${CMAKE_SOURCE_DIR}/data/lng
          ${MMI_GEN}/MMI-SCREENS-GEN.cpp
  DEPENDS ${MMI_DATA_DIR}/mkscreens.py ${MMI_DATA_DIR}/screens.txt ${mmi_screen_sources}
          ${CMAKE_SOURCE_DIR}/data/lng/phrases.txt ${CMAKE_SOURCE_DIR}/data/lng/lists.txt
          ${CMAKE_SOURCE_DIR}/data/lng/codenames.txt
  COMMENT "Packing the screen records"
  VERBATIM)
add_custom_target(mmi_data DEPENDS ${MMI_GEN}/MMI-FONT-GEN.cpp ${MMI_GEN}/MMI-SCREENS-GEN.cpp)
set_source_files_properties(${MMI_GEN}/MMI-FONT-GEN.cpp ${MMI_GEN}/MMI-SCREENS-GEN.cpp PROPERTIES GENERATED TRUE)
# Both are data of the kernel: its phrase table builds the glyph index from the fonts and icons and
# names the screens from their records, which the operator interface builds its screens from.
function(mmi_attach_generated)
  target_sources(fw_kernel PRIVATE ${MMI_GEN}/MMI-FONT-GEN.cpp ${MMI_GEN}/MMI-SCREENS-GEN.cpp)
  add_dependencies(fw_kernel mmi_data)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL mmi_attach_generated)
