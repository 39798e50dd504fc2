# Provides one target, tq7::fltk, for the toolkit. On Linux it comes from
# fltk-config: FLTK 1.3 (Debian 12) linked statically by default, FLTK 1.4
# (Debian 13) always shared, with the full compile flags that its headers need
# (cairo's and pango's folders). Debian 13's CMake package for 1.4 names a file
# that no package ships, so it is used only where fltk-config is missing, or in
# a cross build, which takes the toolkit from the target's root only.
# Sets TQ7_STATIC off for a toolkit that is not linked statically.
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

if(NOT CMAKE_CROSSCOMPILING)
  find_program(FLTK_CONFIG_EXECUTABLE NAMES fltk-config)
endif()
if(NOT FLTK_CONFIG_EXECUTABLE)
  find_package(FLTK 1.4 CONFIG QUIET)
  if(FLTK_FOUND AND TARGET fltk::fltk)
    target_link_libraries(tq7::fltk INTERFACE fltk::fltk)
  elseif(FLTK_FOUND AND TARGET fltk)
    target_link_libraries(tq7::fltk INTERFACE fltk)
  elseif(CMAKE_CROSSCOMPILING)
    # The build machine's toolkit would fail deep in the compile, on its headers.
    message(FATAL_ERROR "No FLTK 1.4 for ${CMAKE_SYSTEM_NAME} was found. Set FLTK_DIR to the directory that "
      "holds FLTKConfig.cmake of an FLTK built for ${CMAKE_SYSTEM_NAME} (${CMAKE_SYSTEM_PROCESSOR}); "
      "the build machine's own toolkit is never used for another system.")
  else()
    message(FATAL_ERROR "No FLTK found (neither fltk-config nor FLTK's CMake package): install the run set "
      "with scripts/setup-debian run (libfltk1.3-dev on Debian 12, libfltk1.4-dev on Debian 13)")
  endif()
  set(TQ7_STATIC OFF)
  message(STATUS "FLTK ${FLTK_VERSION} through its CMake package in ${FLTK_DIR}")
  return()
endif()

execute_process(COMMAND ${FLTK_CONFIG_EXECUTABLE} --version
  OUTPUT_VARIABLE fltkVersion OUTPUT_STRIP_TRAILING_WHITESPACE)
if(fltkVersion VERSION_LESS 1.3)
  message(FATAL_ERROR "${FLTK_CONFIG_EXECUTABLE} gives FLTK \"${fltkVersion}\"; FLTK 1.3 or 1.4 is needed")
endif()
if(fltkVersion VERSION_GREATER_EQUAL 1.4)
  set(TQ7_STATIC OFF)  # Debian builds 1.4's archive for its own programs only; the shared library it is
endif()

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
  # The X11 and font libraries from their archives as well, with all that those
  # need in turn as pkg-config lists it: a start then maps no shared library but
  # the C library's, and a second start, which only hands over, costs little
  # more than an exec. The C library's own parts (m, dl, pthread) stay shared.
  set(systemModules "")
  foreach(flag ${fltkLdFlags})
    if(flag MATCHES "^-l(X.*|fontconfig)$")
      string(TOLOWER "${CMAKE_MATCH_1}" module)
      list(APPEND systemModules ${module})
    endif()
  endforeach()
  list(FILTER fltkLdFlags EXCLUDE REGEX "^-l(X.*|fontconfig)$")
  # The toolkit opens libXrandr.so.2 itself; it gets the archive's functions instead,
  # so that a start maps no second, shared Xlib.
  list(APPEND systemModules xrandr)
  find_program(TQ7_PKG_CONFIG NAMES pkg-config REQUIRED)
  execute_process(COMMAND ${TQ7_PKG_CONFIG} --static --libs ${systemModules}
    OUTPUT_VARIABLE systemLibs OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE pkgConfigResult)
  if(NOT pkgConfigResult EQUAL 0)
    message(FATAL_ERROR "pkg-config knows not all of ${systemModules}: install the run set "
      "(scripts/setup-debian run) or use -DTQ7_STATIC=OFF")
  endif()
  separate_arguments(systemLibs UNIX_COMMAND "${systemLibs}")
  set(staticGroup -Wl,--start-group)
  set(sharedLibs "")
  foreach(flag ${systemLibs})
    if(NOT flag MATCHES "^-l(.+)$")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    if(name MATCHES "^(c|m|dl|pthread|rt)$")
      list(APPEND sharedLibs ${flag})
      continue()
    endif()
    if(NOT DEFINED archive_${name})
      find_library(TQ7_ARCHIVE_${name} NAMES lib${name}.a)
      if(NOT TQ7_ARCHIVE_${name})
        message(FATAL_ERROR "lib${name}.a is missing: install the run set (scripts/setup-debian run) or use -DTQ7_STATIC=OFF")
      endif()
      set(archive_${name} 1)
      list(APPEND staticGroup ${TQ7_ARCHIVE_${name}})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES sharedLibs)
  add_library(tq7linkedXrandr STATIC ${CMAKE_CURRENT_LIST_DIR}/../platform/linux/staticXrandr.c)
  list(APPEND fltkLdFlags ${staticGroup} tq7linkedXrandr -Wl,--end-group ${sharedLibs} -ldl
    -Wl,--wrap=dlopen,--wrap=dlsym)
endif()

if(fltkVersion VERSION_GREATER_EQUAL 1.4)
  # 1.4's headers include cairo's, whose folders only --cxxflags names.
  execute_process(COMMAND ${FLTK_CONFIG_EXECUTABLE} --cxxflags
    OUTPUT_VARIABLE fltkCxxFlags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(fltkCxxFlags UNIX_COMMAND "${fltkCxxFlags}")
  set(fltkIncludeDirs "")
  set(fltkDefinitions "")
  foreach(flag ${fltkCxxFlags})
    if(flag MATCHES "^-I(.+)$")
      list(APPEND fltkIncludeDirs ${CMAKE_MATCH_1})
    elseif(flag MATCHES "^-D(.+)$")
      list(APPEND fltkDefinitions ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES fltkIncludeDirs)
  # As system folders: warnings in the toolkit's and cairo's headers are not ours.
  set_target_properties(tq7::fltk PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${fltkIncludeDirs}")
  target_compile_definitions(tq7::fltk INTERFACE ${fltkDefinitions})
else()
  execute_process(COMMAND ${FLTK_CONFIG_EXECUTABLE} --includedir
    OUTPUT_VARIABLE fltkIncludeDirs OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set_target_properties(tq7::fltk PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${fltkIncludeDirs}")
if(NOT TQ7_COMPILE_ONLY)
  target_link_libraries(tq7::fltk INTERFACE ${fltkLdFlags})
endif()
message(STATUS "FLTK ${fltkVersion} through ${FLTK_CONFIG_EXECUTABLE} (${fltkLinkQuery})")
