# The program on Wayland alone (label wayland), where the toolkit has a Wayland
# backend (FLTK 1.4 built with it): on sway's headless backend and on GNOME's
# mutter headless, each with its own compositor and no X server.
if(NOT tq7Wayland)
  return()
endif()
foreach(compositor sway mutter)
  add_test(NAME wayland.${compositor}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/${compositor}.sh $<TARGET_FILE:tq7conf> $<TARGET_FILE:bareWindow>)
  set_tests_properties(wayland.${compositor} PROPERTIES LABELS wayland TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "LANGUAGE=en")
endforeach()
