# The Windows build, checked on this system: MinGW-w64 compiles every program
# source and the resource script, and Wine runs the platform layer.
# A native Windows build has the real thing instead.
if(WIN32 OR NOT CMAKE_HOST_UNIX)
  return()
endif()

set(win32Check ${CMAKE_CURRENT_SOURCE_DIR}/win32/check.sh)
set(win32Work ${CMAKE_BINARY_DIR}/win32)
add_test(NAME win32.compile COMMAND sh ${win32Check} compile ${CMAKE_SOURCE_DIR} ${win32Work})
add_test(NAME win32.platform
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/withXvfb sh ${win32Check} platform ${CMAKE_SOURCE_DIR} ${win32Work})
add_test(NAME win32.resources
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/withXvfb sh ${win32Check} resources ${CMAKE_SOURCE_DIR} ${win32Work})
add_test(NAME win32.files
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/withXvfb sh ${win32Check} files ${CMAKE_SOURCE_DIR} ${win32Work})
add_test(NAME win32.cards
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/withXvfb sh ${win32Check} cards ${CMAKE_SOURCE_DIR} ${win32Work})
add_test(NAME win32.languages
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/withXvfb sh ${win32Check} languages ${CMAKE_SOURCE_DIR} ${win32Work})
add_test(NAME win32.toolchain COMMAND sh ${win32Check} toolchain ${CMAKE_SOURCE_DIR} ${win32Work})
set_tests_properties(win32.compile win32.platform win32.resources win32.files win32.cards win32.languages
  win32.toolchain PROPERTIES
  LABELS win32 TIMEOUT 900 SKIP_RETURN_CODE 77 ENVIRONMENT "TQ7_GENERATED_DIR=${generatedDir}")
# The Wine steps share one prefix.
set_tests_properties(win32.platform win32.resources win32.files win32.cards win32.languages PROPERTIES
  RESOURCE_LOCK winePrefix)

# The real tq7conf.exe, built against an FLTK for MinGW-w64 (by default the one
# beside the source tree) and used under Wine on a screen of its own.
set(TQ7_WINDOWS_FLTK_DIR "${CMAKE_SOURCE_DIR}/../shared/fltk-1.4.5-mingw-w64" CACHE PATH
  "FLTK built for MinGW-w64 (holding CMake/FLTKConfig.cmake), for the checks of the real tq7conf.exe")
add_test(NAME win32.program COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/withXvfb
  sh ${CMAKE_CURRENT_SOURCE_DIR}/win32/program.sh ${CMAKE_SOURCE_DIR} ${win32Work} ${TQ7_WINDOWS_FLTK_DIR})
set_tests_properties(win32.program PROPERTIES LABELS win32 TIMEOUT 900 SKIP_RETURN_CODE 77 RESOURCE_LOCK winePrefix)
