# Provides one target, tq7::fltk, for the toolkit: FLTK 1.4's own package
# configuration where it is installed, otherwise FLTK 1.3 through fltk-config.
add_library(tq7::fltk INTERFACE IMPORTED)
if(WIN32)
  # FLTK 1.3's headers choose the Windows API by WIN32, which MinGW does not
  # predefine in strict C++ mode; 1.4's look at _WIN32 and do not mind.
  target_compile_definitions(tq7::fltk INTERFACE WIN32)
endif()

# A compile check against headers alone (a cross build without a toolkit
# library for the target): the directory that holds FL/, nothing to link.
set(TQ7_FLTK_INCLUDE_DIR "" CACHE PATH "Toolkit headers for TQ7_COMPILE_ONLY; skips the search for FLTK")
if(TQ7_COMPILE_ONLY AND TQ7_FLTK_INCLUDE_DIR)
  set_target_properties(tq7::fltk PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TQ7_FLTK_INCLUDE_DIR}")
  message(STATUS "FLTK headers only, from ${TQ7_FLTK_INCLUDE_DIR}")
  return()
endif()

find_package(FLTK 1.4 CONFIG QUIET)
if(FLTK_FOUND AND TARGET fltk::fltk)
  target_link_libraries(tq7::fltk INTERFACE fltk::fltk)
elseif(FLTK_FOUND AND TARGET fltk)
  target_link_libraries(tq7::fltk INTERFACE fltk)
else()
  find_program(FLTK_CONFIG_EXECUTABLE NAMES fltk-config REQUIRED)
  execute_process(COMMAND ${FLTK_CONFIG_EXECUTABLE} --version
    OUTPUT_VARIABLE fltkVersion OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${FLTK_CONFIG_EXECUTABLE} --includedir
    OUTPUT_VARIABLE fltkIncludeDir OUTPUT_STRIP_TRAILING_WHITESPACE)
  # The static library comes with the list of the system libraries it needs.
  if(TQ7_STATIC)
    set(fltkLinkQuery --ldstaticflags)
  else()
    set(fltkLinkQuery --ldflags)
  endif()
  execute_process(COMMAND ${FLTK_CONFIG_EXECUTABLE} ${fltkLinkQuery}
    OUTPUT_VARIABLE fltkLdFlags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(fltkLdFlags UNIX_COMMAND "${fltkLdFlags}")
  if(TQ7_STATIC)
    # The X11 and font libraries from their archives as well, with what Debian 12's
    # need in turn: a start then maps no shared library but the C library's, and
    # a second start, which only hands over, costs little more than an exec.
    list(FILTER fltkLdFlags EXCLUDE REGEX "^-l(Xrender|Xcursor|Xfixes|Xext|Xft|fontconfig|Xinerama|X11)$")
    set(staticGroup -Wl,--start-group)
    foreach(name Xft Xrender Xrandr Xcursor Xfixes Xext Xinerama fontconfig freetype png16 brotlidec
                 brotlicommon expat z X11 xcb Xau Xdmcp)
      find_library(TQ7_ARCHIVE_${name} NAMES lib${name}.a)
      if(NOT TQ7_ARCHIVE_${name})
        message(FATAL_ERROR "lib${name}.a is missing: install the run set (scripts/setup-debian run) or use -DTQ7_STATIC=OFF")
      endif()
      list(APPEND staticGroup ${TQ7_ARCHIVE_${name}})
    endforeach()
    # The toolkit opens libXrandr.so.2 itself; it gets the archive's functions instead.
    add_library(tq7linkedXrandr STATIC ${CMAKE_CURRENT_LIST_DIR}/../platform/linux/staticXrandr.c)
    list(APPEND fltkLdFlags ${staticGroup} tq7linkedXrandr -Wl,--end-group -ldl -Wl,--wrap=dlopen,--wrap=dlsym)
  endif()
  set_target_properties(tq7::fltk PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${fltkIncludeDir}")
  if(NOT TQ7_COMPILE_ONLY)
    target_link_libraries(tq7::fltk INTERFACE ${fltkLdFlags})
  endif()
  message(STATUS "FLTK ${fltkVersion} through ${FLTK_CONFIG_EXECUTABLE} (${fltkLinkQuery})")
endif()
