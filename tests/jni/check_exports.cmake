# Checks libquenlar_native.so: its dynamic symbols are the JNI names only, and the whole game
cmake_minimum_required(VERSION 3.25)
# (the app delegate, every scene and dialog) is inside it. Run with -DLIB=<path> -DNM=<nm>.
execute_process(COMMAND ${NM} -D --defined-only ${LIB} OUTPUT_VARIABLE exported RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "FAIL: nm -D ${LIB}")
endif()
string(REPLACE "\n" ";" exported "${exported}")
set(entries "")
foreach(line IN LISTS exported)
  if(line MATCHES "^[0-9a-f]+ [A-Za-z] (.+)$")
    set(symbol ${CMAKE_MATCH_1})
    if(NOT symbol MATCHES "^(JNI_OnLoad|JNI_OnUnload|Java_com_zelvora_brimlode_.+)$")
      message(FATAL_ERROR "FAIL: ${LIB} exports ${symbol}")
    endif()
    list(APPEND entries ${symbol})
  endif()
endforeach()
foreach(name JNI_OnLoad JNI_OnUnload
    Java_com_zelvora_brimlode_VornAdSDK_videoOK Java_com_zelvora_brimlode_MainActivity_MySignInSuccessd
    Java_com_zelvora_brimlode_NativeGame_start Java_com_zelvora_brimlode_NativeGame_frame
    Java_com_zelvora_brimlode_NativeGame_touchesBegan Java_com_zelvora_brimlode_NativeGame_touchesMoved
    Java_com_zelvora_brimlode_NativeGame_touchesEnded Java_com_zelvora_brimlode_NativeGame_touchesCancelled
    Java_com_zelvora_brimlode_NativeGame_backKey Java_com_zelvora_brimlode_NativeGame_pause
    Java_com_zelvora_brimlode_NativeGame_resume Java_com_zelvora_brimlode_NativeGame_shutdown)
  if(NOT name IN_LIST entries)
    message(FATAL_ERROR "FAIL: ${LIB} does not export ${name}")
  endif()
endforeach()

execute_process(COMMAND ${NM} -C --defined-only ${LIB} OUTPUT_VARIABLE inside RESULT_VARIABLE rc)
foreach(name "AppDelegate::applicationDidFinishLaunching" "LoadScene::createScene"
    "MenuScene::createScene" "LevelScene::createScene" "GameScene::createScene"
    "PauseLayer::create" "WinLayer::create" "GameOver::create" "PlayVideoLayer::create"
    "TargeLayer::create")
  string(FIND "${inside}" "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "FAIL: ${LIB} does not contain ${name}")
  endif()
endforeach()
list(LENGTH entries count)
message(STATUS "${LIB}: ${count} JNI entry points exported, the whole game inside")
