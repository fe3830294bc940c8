# The font atlases of the game's two fonts, made once when the game is built
# by the same code the game would run (FontAtlasBake.cpp, stb_truetype) and
# compiled in as a source, for the desktop and the browser builds alike; in
# the browser build the baking program is itself WebAssembly, run by node on
# the build machine's files.
#
#   funpark_baked_fonts(<variable> <stb_truetype implementation source, or empty>)
# sets <variable> to the generated source.
set(FUNPARK_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where DejaVuSans-Bold.ttf and DejaVuSans.ttf are")

function(funpark_baked_fonts out stb_implementation)
  set(render ${PROJECT_SOURCE_DIR}/src/desktop/render)
  set(fonts ${FUNPARK_FONT_DIR}/DejaVuSans-Bold.ttf ${FUNPARK_FONT_DIR}/DejaVuSans.ttf)
  add_executable(bake_fonts ${render}/tools/bake_fonts.cpp ${render}/FontAtlasBake.cpp ${stb_implementation})
  target_include_directories(bake_fonts PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_include_directories(bake_fonts SYSTEM PRIVATE /usr/include/stb)
  if(stb_implementation)
    set_source_files_properties(${stb_implementation} TARGET_DIRECTORY bake_fonts PROPERTIES COMPILE_OPTIONS -w)
  else()
    target_link_libraries(bake_fonts PRIVATE PkgConfig::STB)
  endif()
  if(EMSCRIPTEN)
    # Run by node at build time, with the build machine's own files.
    # One file (the WebAssembly inside the script): a node with fetch() would
    # otherwise try to fetch the .wasm by its path.
    target_link_options(bake_fonts PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
  endif()
  funpark_warnings(bake_fonts)
  set(baked ${CMAKE_CURRENT_BINARY_DIR}/BakedFonts.cpp)
  add_custom_command(OUTPUT ${baked}
    COMMAND bake_fonts ${baked} ${fonts}
    DEPENDS bake_fonts ${fonts}
    COMMENT "Baking the font atlases")
  # One long string per atlas picture.
  set_source_files_properties(${baked} PROPERTIES COMPILE_OPTIONS -Wno-overlength-strings)
  set(${out} ${baked} PARENT_SCOPE)
endfunction()
