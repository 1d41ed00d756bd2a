# The libraries the engine links, for the web build: compiled with emcc from the Debian sources
# that scripts/install-deps.sh unpacks (QUENLAR_WEB_SOURCES), under the names the host build uses.
set(QUENLAR_WEB_SOURCES ${CMAKE_SOURCE_DIR}/build-web/src CACHE PATH
    "Unpacked Debian sources of the libraries the web build compiles")
foreach(lib pugixml zlib)
  if(NOT EXISTS ${QUENLAR_WEB_SOURCES}/${lib}.unpacked)
    message(FATAL_ERROR "no ${lib} sources in ${QUENLAR_WEB_SOURCES}: run scripts/install-deps.sh")
  endif()
endforeach()

# Every object shares the memory of the texture loader's thread.
add_compile_options(-pthread)
add_link_options(-pthread)
# clang's -Wall also warns of init(args) beside the inherited init(), the engine's create idiom.
add_compile_options(-Wno-overloaded-virtual)

set(zlib_dir ${QUENLAR_WEB_SOURCES}/zlib)
add_library(web_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/crc32.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/inffast.c ${zlib_dir}/zutil.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(web_zlib PRIVATE -O2 -w)
add_library(ZLIB::ZLIB ALIAS web_zlib)

add_library(pugixml STATIC ${QUENLAR_WEB_SOURCES}/pugixml/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${QUENLAR_WEB_SOURCES}/pugixml/src)
target_compile_options(pugixml PRIVATE -O2)

# Header-only: Debian's headers, seen through a folder of their own so that no other host header
# shadows the Emscripten system headers.
set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_headers})
file(CREATE_LINK /usr/include/nlohmann ${web_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})

add_library(Threads::Threads INTERFACE IMPORTED)
