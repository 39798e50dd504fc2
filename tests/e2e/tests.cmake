# Helpers of the end-to-end tests that are programs: they talk to the X server
# or to the hand-over socket more closely than the shell can.
if(WIN32)
  return()
endif()
find_package(X11 REQUIRED)
if(NOT TARGET X11::Xtst OR NOT TARGET X11::Xdamage)
  message(FATAL_ERROR "tests/e2e/typingLatency needs libxtst-dev and libxdamage-dev")
endif()
add_executable(typingLatency e2e/typingLatency.c)
target_link_libraries(typingLatency PRIVATE X11::X11 X11::Xtst X11::Xdamage)
add_executable(handOverPeers e2e/handOverPeers.c)
foreach(helper typingLatency handOverPeers)
  set_target_properties(${helper} PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON)
endforeach()

# A window library of another version, which the program must refuse.
if(TARGET tq7window)
  add_library(otherVersionWindow MODULE e2e/otherVersionWindow.c)
  set_target_properties(otherVersionWindow PROPERTIES PREFIX "" C_STANDARD 11 C_STANDARD_REQUIRED ON)
endif()
