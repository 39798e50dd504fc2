# Eject against the real udisks2 on the system bus, in a card guest of its own
# (tests/card/runGuest.sh) with five cards: ejected and powered off, ejected
# from a built-in reader, a user's card whose reader stays on, busy, not
# permitted, and no service.
if(WIN32 OR NOT CMAKE_HOST_UNIX)
  return()
endif()

add_executable(ejectProbe ${CMAKE_CURRENT_LIST_DIR}/ejectProbe.cpp)
target_link_libraries(ejectProbe PRIVATE tq7platform)
set_target_properties(ejectProbe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/card)

add_test(NAME card.eject COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/ejectTest.sh)
set_tests_properties(card.eject PROPERTIES LABELS card TIMEOUT 600
  ENVIRONMENT "TESTS_DIR=${CMAKE_SOURCE_DIR}/tests;BUILD_DIR=${CMAKE_BINARY_DIR};TQ7CONF=$<TARGET_FILE:tq7conf>")

# The Windows side's refusals under Wine (the same probe, cross-built).
add_test(NAME win32.eject
  COMMAND ${CMAKE_SOURCE_DIR}/tests/withXvfb sh ${CMAKE_SOURCE_DIR}/tests/win32/check.sh eject ${CMAKE_SOURCE_DIR}
  ${CMAKE_BINARY_DIR}/win32)
set_tests_properties(win32.eject PROPERTIES LABELS win32 TIMEOUT 900 SKIP_RETURN_CODE 77 RESOURCE_LOCK winePrefix
  ENVIRONMENT "TQ7_GENERATED_DIR=${generatedDir}")
