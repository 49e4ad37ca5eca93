# Included by render/CMakeLists.txt: generates the built-in Unicode font into the build tree as
# the library zel_unicode_font_data, which zel_render links. The glyphs come from the GNU Unicode
# font of the Debian package unifont.
set(ZEL_UNIFONT_HEX /usr/share/unifont/unifont.hex
    CACHE FILEPATH "The .hex glyph file of the GNU Unicode font")
set(zel_unicode_font_output ${ZEL_GENERATED_ROOT}/render/fonts/UnicodeFontData.cpp)
set(zel_unicode_font_source ${ZEL_GENERATED_ROOT}/render/fonts/UnicodeFontSource.h)
file(MAKE_DIRECTORY ${ZEL_GENERATED_ROOT}/render/fonts)
set(zel_unicode_font_depends zelUnicodeFont)
if(EXISTS ${ZEL_UNIFONT_HEX})
  list(APPEND zel_unicode_font_depends ${ZEL_UNIFONT_HEX})
else()
  # The generator stops the build with the same message when it runs.
  message(WARNING "${ZEL_UNIFONT_HEX} is missing: install the Debian package unifont")
endif()
add_custom_command(
  OUTPUT ${zel_unicode_font_output} ${zel_unicode_font_source}
  COMMAND zelUnicodeFont ${ZEL_UNIFONT_HEX} ${zel_unicode_font_output} ${zel_unicode_font_source}
  DEPENDS ${zel_unicode_font_depends}
  COMMENT "Generating the built-in Unicode font from ${ZEL_UNIFONT_HEX}"
  VERBATIM)
add_library(zel_unicode_font_data STATIC ${zel_unicode_font_output} ${zel_unicode_font_source})
target_include_directories(zel_unicode_font_data PUBLIC ${ZEL_SOURCE_ROOT} ${ZEL_GENERATED_ROOT})
target_link_libraries(zel_render PUBLIC zel_unicode_font_data)
