# quenlar_web_page(TARGET SOURCES...): the page index.html with its .js and .wasm in
# QUENLAR_WEB_OUT. The game's files are packaged beside them by scripts/web-data.mjs.
set(QUENLAR_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where index.html and its files go")

# quenlar_web_rule_module(TARGET FUNCTION SOURCE): TARGET.wasm in QUENLAR_WEB_OUT, a module of its
# own that exports the C function FUNCTION and needs nothing (no threads, no runtime, no imports),
# for the page's first script to run before it downloads the game (scripts/web-pack.mjs puts it
# into the page).
function(quenlar_web_rule_module target function source)
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  # In place of the build's thread options.
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS -O3)
  set_property(TARGET ${target} PROPERTY LINK_OPTIONS -O3 --no-entry -sSTANDALONE_WASM
    -sEXPORTED_FUNCTIONS=[_${function}])
  set_target_properties(${target} PROPERTIES SUFFIX .wasm RUNTIME_OUTPUT_DIRECTORY ${QUENLAR_WEB_OUT})
endfunction()

function(quenlar_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/engine/backend/web)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE game engine_web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${QUENLAR_WEB_OUT}
    LINK_DEPENDS "${web}/shell.html;${web}/WebAudio.js;${web}/WebPage.js")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--js-library ${web}/WebAudio.js"
    "SHELL:--js-library ${web}/WebPage.js"
    # The data packages' scripts (scripts/web-data.mjs) mount their files into the runtime's
    # memory file system (WebPage.js).
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sENVIRONMENT=web,worker
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    # The page makes the WebGL context before its first paint (shell.html).
    -sGL_PREINITIALIZED_CONTEXT=1
    # A fixed heap: a growing one slows every call that hands WebGL a buffer, with threads. The
    # game's heap tops out near 70 MB with the 2x art, the loader threads decoding the two big
    # sheets (51 MB of pixels) side by side (the browser test reads it after every step and wants
    # a quarter of this free).
    -sINITIAL_MEMORY=128MB
    # The texture loader's threads are ready before the game asks for them.
    -sPTHREAD_POOL_SIZE=${QUENLAR_WEB_THREAD_POOL}
    -sPTHREAD_POOL_DELAY_LOAD=1
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[]
    -sEXPORTED_FUNCTIONS=[_main]
    -sTEXTDECODER=2
    # Debian's emcc cannot run its HTML minifier; the page is small as written.
    -sMINIFY_HTML=0)
endfunction()
