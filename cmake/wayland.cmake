# On a toolkit with a Wayland backend (FLTK 1.4): the platform code asks the
# compositor to activate the window (xdg-activation-v1), through client code
# that wayland-scanner makes from the protocol's XML in wayland-protocols.
# Defines TQ7_WAYLAND for the platform code then, and tq7Wayland for the tests.
# Whether the toolkit was built with that backend is FLTK_USE_WAYLAND in its
# FL/fl_config.h: every 1.4 installs FL/wayland.H, an X11-only one too.
if(WIN32 OR NOT fltkVersion VERSION_GREATER_EQUAL 1.4)
  return()
endif()
find_file(fltkConfigHeader FL/fl_config.h HINTS ${fltkIncludeDirs} NO_CACHE)
set(fltkUsesWayland "")
if(fltkConfigHeader)
  file(STRINGS "${fltkConfigHeader}" fltkUsesWayland REGEX "^[ \t]*#[ \t]*define[ \t]+FLTK_USE_WAYLAND([ \t]+1)?[ \t]*$")
endif()
if(NOT fltkUsesWayland)
  message(STATUS "FLTK ${fltkVersion} has no Wayland backend (no FLTK_USE_WAYLAND in FL/fl_config.h): X11 alone")
  return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(TQ7_WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
pkg_get_variable(waylandProtocols wayland-protocols pkgdatadir)
pkg_get_variable(waylandScanner wayland-scanner wayland_scanner)
set(activationXml ${waylandProtocols}/staging/xdg-activation/xdg-activation-v1.xml)
if(NOT TQ7_WAYLAND_CLIENT_FOUND OR NOT EXISTS "${activationXml}" OR NOT waylandScanner)
  message(FATAL_ERROR "FLTK ${fltkVersion} draws on Wayland, and bringing its window up there needs "
    "libwayland-dev, wayland-protocols and libwayland-bin: install the run set (scripts/setup-debian run)")
endif()

set(tq7Wayland ON)

# The client code wayland-scanner makes from each protocol XML given, in the
# calling folder's build folder (generated files are known only in the folder
# that makes them): its sources are appended to sourcesVariable, and the folder
# of its headers is waylandGenerated.
function(waylandClientCode sourcesVariable)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/wayland)
  file(MAKE_DIRECTORY ${generated})
  set(sources ${${sourcesVariable}})
  foreach(xml ${ARGN})
    get_filename_component(protocol ${xml} NAME_WE)
    add_custom_command(OUTPUT ${generated}/${protocol}-client-protocol.h ${generated}/${protocol}-protocol.c
      COMMAND ${waylandScanner} client-header ${xml} ${generated}/${protocol}-client-protocol.h
      COMMAND ${waylandScanner} private-code ${xml} ${generated}/${protocol}-protocol.c
      DEPENDS ${xml} VERBATIM)
    list(APPEND sources ${generated}/${protocol}-client-protocol.h ${generated}/${protocol}-protocol.c)
  endforeach()
  set(${sourcesVariable} ${sources} PARENT_SCOPE)
  set(waylandGenerated ${generated} PARENT_SCOPE)
endfunction()

# Activation, and the window's export for a dialog of another program (the
# portal's folder chooser) attached to it.
set(waylandSources platform/linux/waylandActivation.cpp platform/linux/waylandExport.cpp
  platform/linux/waylandQueue.cpp)
waylandClientCode(waylandSources ${activationXml}
  ${waylandProtocols}/unstable/xdg-foreign/xdg-foreign-unstable-v2.xml)
target_sources(tq7platformToolkit PRIVATE ${waylandSources})
target_include_directories(tq7platformToolkit PRIVATE ${waylandGenerated})
target_compile_definitions(tq7platformToolkit PRIVATE TQ7_WAYLAND=1)
target_link_libraries(tq7platformToolkit PUBLIC PkgConfig::TQ7_WAYLAND_CLIENT)
message(STATUS "Wayland activation through ${activationXml}")
