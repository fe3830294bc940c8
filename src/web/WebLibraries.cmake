# The libraries the game links on the desktop, built here for WebAssembly
# from Debian's source packages (scripts/setup fetches them into
# ${FUNPARK_WEB_DEPS}/src). They build as ordinary targets of this tree, so
# ninja keeps them between builds and only a new build folder compiles them
# again. They stand in for what find_package and pkg-config give on the
# desktop, under the same target names.

# libc++ 13 has the coroutine types only under std::experimental; compat/
# names them under std, and clang's note that it found them there is off.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game throws and catches (a refused store write, a failing service):
# WebAssembly's own exceptions, in every current browser, smaller and
# faster than emscripten's JavaScript-based ones.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

set(FUNPARK_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH
    "Where scripts/setup put the library sources for the web build")

function(funpark_web_source_dir out pattern)
  file(GLOB found LIST_DIRECTORIES true "${FUNPARK_WEB_DEPS}/src/${pattern}")
  list(FILTER found EXCLUDE REGEX "\\.(tar\\..*|dsc)$")
  if(NOT found)
    message(FATAL_ERROR "No ${pattern} sources in ${FUNPARK_WEB_DEPS}/src: run scripts/setup")
  endif()
  list(GET found 0 dir)
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# SQLite: the single-file amalgamation, made once with the source tree's own
# native build (it needs tclsh). No WAL: a sync to the browser's database
# copies whole files, and with a rollback journal the store is one file that
# is whole between two frames. No threads, no extensions to load.
funpark_web_source_dir(sqlite_src "sqlite3-*")
set(sqlite_amalgamation "${FUNPARK_WEB_DEPS}/sqlite-amalgamation")
if(NOT EXISTS "${sqlite_amalgamation}/sqlite3.c")
  message(STATUS "Making sqlite3.c from ${sqlite_src}")
  file(MAKE_DIRECTORY "${sqlite_amalgamation}")
  execute_process(
    COMMAND env -u CC -u CXX -u CFLAGS -u LDFLAGS "${sqlite_src}/configure" --disable-tcl
    WORKING_DIRECTORY "${sqlite_amalgamation}" RESULT_VARIABLE configured OUTPUT_QUIET ERROR_QUIET)
  if(configured EQUAL 0)
    execute_process(COMMAND make sqlite3.c WORKING_DIRECTORY "${sqlite_amalgamation}"
                    RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT configured EQUAL 0 OR NOT made EQUAL 0 OR NOT EXISTS "${sqlite_amalgamation}/sqlite3.c")
    file(REMOVE "${sqlite_amalgamation}/sqlite3.c")
    message(FATAL_ERROR "Could not make sqlite3.c in ${sqlite_amalgamation} (needs gcc, make and tclsh)")
  endif()
endif()
add_library(web_sqlite3 STATIC "${sqlite_amalgamation}/sqlite3.c")
target_include_directories(web_sqlite3 SYSTEM PUBLIC "${sqlite_amalgamation}")
target_compile_definitions(web_sqlite3 PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_DEPRECATED
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0 SQLITE_OMIT_SHARED_CACHE
  # What the store and the analytics never ask of it: less to download.
  SQLITE_OMIT_JSON SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_DECLTYPE SQLITE_OMIT_GET_TABLE
  SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_TRACE SQLITE_OMIT_UTF16 SQLITE_OMIT_COMPLETE
  SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_MAX_EXPR_DEPTH=0 SQLITE_USE_ALLOCA)
target_compile_options(web_sqlite3 PRIVATE -w $<$<CONFIG:Release>:-Oz>)
add_library(SQLite::SQLite3 ALIAS web_sqlite3)
# find_package(SQLite3) in the engine's folders then finds these.
set(SQLite3_INCLUDE_DIR "${sqlite_amalgamation}" CACHE PATH "" FORCE)
set(SQLite3_LIBRARY web_sqlite3 CACHE STRING "" FORCE)

# Bullet: collision, dynamics and maths, from the source tree's own
# one-file-per-library units.
funpark_web_source_dir(bullet_src "bullet-*")
add_library(web_bullet STATIC
  "${bullet_src}/src/btLinearMathAll.cpp"
  "${bullet_src}/src/btBulletCollisionAll.cpp"
  "${bullet_src}/src/btBulletDynamicsAll.cpp")
target_include_directories(web_bullet SYSTEM PUBLIC "${bullet_src}/src")
target_compile_options(web_bullet PRIVATE -w $<$<CONFIG:Release>:-Os>)
add_library(PkgConfig::BULLET ALIAS web_bullet)
set(BULLET_INCLUDE_DIRS "${bullet_src}/src")
