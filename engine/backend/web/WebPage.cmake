# quenlar_web_page(TARGET SOURCES...): the page index.html with its .js, .wasm and .data (the res/ that
# QUENLAR_WEB_RES names, packaged whole) in QUENLAR_WEB_OUT.
set(QUENLAR_WEB_RES "" CACHE PATH "The generated res/ folder the page packages")
set(QUENLAR_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where index.html and its files go")

function(quenlar_web_page target)
  if(NOT IS_DIRECTORY "${QUENLAR_WEB_RES}")
    message(FATAL_ERROR "QUENLAR_WEB_RES must name the generated res/ folder (scripts/web.sh)")
  endif()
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
    "SHELL:--preload-file ${QUENLAR_WEB_RES}@/res"
    -lidbfs.js
    -sENVIRONMENT=web,worker
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    # The page makes the WebGL context before its first paint (shell.html).
    -sGL_PREINITIALIZED_CONTEXT=1
    # A fixed heap: a growing one slows every call that hands WebGL a buffer, with threads. The
    # game's heap tops out near 37 MB with the 2x art (the browser test reads it after every step
    # and wants a quarter of this free).
    -sINITIAL_MEMORY=64MB
    # The texture loader's thread is ready before the game asks for it.
    -sPTHREAD_POOL_SIZE=2
    -sPTHREAD_POOL_DELAY_LOAD=1
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[]
    -sEXPORTED_FUNCTIONS=[_main]
    -sTEXTDECODER=2
    # Debian's emcc cannot run its HTML minifier; the page is small as written.
    -sMINIFY_HTML=0)
  # The page is rebuilt when a generated file changes.
  file(GLOB_RECURSE res_files CONFIGURE_DEPENDS ${QUENLAR_WEB_RES}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${res_files}")
endfunction()
