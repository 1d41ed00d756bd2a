# The libraries the engine links, for the web build: compiled with emcc from the Debian sources
# that scripts/install-deps.sh unpacks (QUENLAR_WEB_SOURCES), under the names the host build uses.
include(ExternalProject)
set(QUENLAR_WEB_SOURCES ${CMAKE_SOURCE_DIR}/build-web/src CACHE PATH
    "Unpacked Debian sources of the libraries the web build compiles")
foreach(lib pugixml zlib libpng1.6 libjpeg-turbo)
  if(NOT EXISTS ${QUENLAR_WEB_SOURCES}/${lib}.unpacked)
    message(FATAL_ERROR "no ${lib} sources in ${QUENLAR_WEB_SOURCES}: run scripts/install-deps.sh")
  endif()
endforeach()

# The texture loader's threads (WebRunner), decoding the sheets side by side; the page's thread
# pool holds them and one to spare (WebPage.cmake).
set(QUENLAR_WEB_LOADER_THREADS 3)
math(EXPR QUENLAR_WEB_THREAD_POOL "${QUENLAR_WEB_LOADER_THREADS} + 1")

# Every object shares the memory of the texture loader's threads.
add_compile_options(-pthread)
add_link_options(-pthread)

set(zlib_dir ${QUENLAR_WEB_SOURCES}/zlib)
add_library(web_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/crc32.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/inffast.c ${zlib_dir}/zutil.c ${zlib_dir}/deflate.c ${zlib_dir}/trees.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(web_zlib PRIVATE -O2 -w)
add_library(ZLIB::ZLIB ALIAS web_zlib)

# libpng with its stock configuration (scripts/pnglibconf.h.prebuilt).
set(png_dir ${QUENLAR_WEB_SOURCES}/libpng1.6)
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/png/pnglibconf.h COPYONLY)
add_library(web_png STATIC
  ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c
  ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c ${png_dir}/pngrutil.c
  ${png_dir}/pngset.c ${png_dir}/pngtrans.c ${png_dir}/pngwio.c ${png_dir}/pngwrite.c
  ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
target_include_directories(web_png SYSTEM PUBLIC ${png_dir} ${CMAKE_BINARY_DIR}/png)
target_compile_options(web_png PRIVATE -O2 -w)
target_link_libraries(web_png PUBLIC web_zlib)
add_library(PNG::PNG ALIAS web_png)

# libjpeg-turbo through its own CMake (it generates its configuration headers), without SIMD.
set(jpeg_dir ${QUENLAR_WEB_SOURCES}/libjpeg-turbo)
set(jpeg_build ${CMAKE_BINARY_DIR}/jpeg)
ExternalProject_Add(web_jpeg_build
  SOURCE_DIR ${jpeg_dir}
  BINARY_DIR ${jpeg_build}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS=-pthread -w" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
    -DWITH_JAVA=OFF -G Ninja
    # Its type-size probe misreads wasm objects: the sizes are wasm32's.
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${jpeg_build} --target jpeg-static
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${jpeg_build}/libjpeg.a)
add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES IMPORTED_LOCATION ${jpeg_build}/libjpeg.a)
file(MAKE_DIRECTORY ${jpeg_build})
target_include_directories(JPEG::JPEG SYSTEM INTERFACE ${jpeg_dir} ${jpeg_build})
add_dependencies(JPEG::JPEG web_jpeg_build)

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
