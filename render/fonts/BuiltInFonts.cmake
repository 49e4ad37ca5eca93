# Included by render/CMakeLists.txt: generates the built-in font data into the build tree as the
# library zel_builtin_fonts, which zel_render links. The console fonts come from the Debian
# packages console-data and console-setup-linux.
set(ZEL_CONSOLE_FONT_FOLDER /usr/share/consolefonts CACHE PATH "Folder of the PSF console fonts")
set(zel_font_output ${ZEL_GENERATED_ROOT}/render/fonts)
file(MAKE_DIRECTORY ${zel_font_output})
add_custom_command(
  OUTPUT ${zel_font_output}/BuiltInFontData.cpp ${zel_font_output}/BuiltInFontSources.h
  COMMAND zelBitmapFonts ${ZEL_CONSOLE_FONT_FOLDER} ${zel_font_output}/BuiltInFontData.cpp
          ${zel_font_output}/BuiltInFontSources.h
  DEPENDS zelBitmapFonts
  COMMENT "Generating the built-in bitmap fonts from ${ZEL_CONSOLE_FONT_FOLDER}"
  VERBATIM)
add_library(zel_builtin_fonts STATIC ${zel_font_output}/BuiltInFontData.cpp
                                     ${zel_font_output}/BuiltInFontSources.h)
target_include_directories(zel_builtin_fonts PUBLIC ${ZEL_SOURCE_ROOT} ${ZEL_GENERATED_ROOT})
target_link_libraries(zel_render PUBLIC zel_builtin_fonts)
