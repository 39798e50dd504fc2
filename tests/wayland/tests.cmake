# The program on Wayland alone (label wayland), where the toolkit has a Wayland
# backend (FLTK 1.4 built with it): on sway's headless backend and on GNOME's
# mutter headless, each with its own compositor and no X server. Under mutter
# a launcher window hands out activation tokens and keys come through mutter's
# remote desktop interface.
if(NOT tq7Wayland)
  return()
endif()

set(launcherSources ${CMAKE_CURRENT_LIST_DIR}/launcher.c)
waylandClientCode(launcherSources ${waylandProtocols}/stable/xdg-shell/xdg-shell.xml ${activationXml})
add_executable(waylandLauncher ${launcherSources})
target_include_directories(waylandLauncher PRIVATE ${waylandGenerated})
target_link_libraries(waylandLauncher PRIVATE PkgConfig::TQ7_WAYLAND_CLIENT)

find_package(PkgConfig REQUIRED)
pkg_check_modules(TQ7_SYSTEMD IMPORTED_TARGET libsystemd)
add_executable(remoteKeys ${CMAKE_CURRENT_LIST_DIR}/remoteKeys.c)
target_link_libraries(remoteKeys PRIVATE PkgConfig::TQ7_SYSTEMD)

add_test(NAME wayland.sway COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/sway.sh $<TARGET_FILE:tq7conf> $<TARGET_FILE:bareWindow>)
add_test(NAME wayland.mutter COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/mutter.sh $<TARGET_FILE:tq7conf>
  $<TARGET_FILE:waylandLauncher> $<TARGET_FILE:remoteKeys>)
set_tests_properties(wayland.sway wayland.mutter PROPERTIES LABELS wayland TIMEOUT 300 SKIP_RETURN_CODE 77
  ENVIRONMENT "LANGUAGE=en")
