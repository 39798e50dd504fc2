# Card file systems on Debian's own kernel in a QEMU guest (label card): the
# card copied at the moment the program reports success, checked with mtools
# and the file system's fsck.
if(WIN32 OR NOT CMAKE_HOST_UNIX)
  return()
endif()

add_executable(cardHost ${CMAKE_CURRENT_LIST_DIR}/cardHost.c)
set_target_properties(cardHost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/card)

add_test(NAME card.cards COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/cardTest.sh)
set_tests_properties(card.cards PROPERTIES LABELS card TIMEOUT 900
  ENVIRONMENT "TQ7CONF=$<TARGET_FILE:tq7conf>;TESTS_DIR=${CMAKE_SOURCE_DIR}/tests;BUILD_DIR=${CMAKE_BINARY_DIR}")

# Every state of a card through a Write: the card's writes recorded in the
# guest, replayed here one by one and each state read without Linux's drivers.
foreach(tool logReplay exfatFiles)
  add_executable(${tool} ${CMAKE_CURRENT_LIST_DIR}/${tool}.c)
  set_target_properties(${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/card C_STANDARD 11)
endforeach()
add_test(NAME card.everyState COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/everyState.sh)
set_tests_properties(card.everyState PROPERTIES LABELS card TIMEOUT 3000
  ENVIRONMENT "TQ7CONF=$<TARGET_FILE:tq7conf>;TESTS_DIR=${CMAKE_SOURCE_DIR}/tests;BUILD_DIR=${CMAKE_BINARY_DIR}")
