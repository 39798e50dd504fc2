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
