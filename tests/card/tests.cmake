# Card file systems on Debian's own kernel in a QEMU guest (label card): the
# card copied at the moment the program reports success, checked with mtools
# and the file system's fsck.
if(WIN32 OR NOT CMAKE_HOST_UNIX)
  return()
endif()

add_executable(cardHost ${CMAKE_CURRENT_LIST_DIR}/cardHost.c)
set_target_properties(cardHost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/card)
