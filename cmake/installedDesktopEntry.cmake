# Run by the install step: installs a desktop file (the menu entry, a file
# manager's folder action) with its Exec line naming the installed program by
# its absolute path, under this install's prefix (cmake --install --prefix, or
# the package's /usr), so that it starts without the prefix's bin on PATH.
# Expects entrySource, entryBindir, entryDirectory (below the prefix) and entryName.
if(IS_ABSOLUTE "${entryBindir}")
  set(program "${entryBindir}/tq7conf")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${entryBindir}/tq7conf")
endif()
# A path with characters the Exec key reserves is quoted, its ", `, $ and \ escaped,
# and the backslashes escaped once more for the entry's string value.
if(program MATCHES "[^A-Za-z0-9/._+-]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
  string(REPLACE "\\" "\\\\" program "${program}")
  set(program "\"${program}\"")
endif()
file(READ "${entrySource}" entry)
string(REPLACE "\nExec=tq7conf " "\nExec=${program} " entry "${entry}")
if(NOT entry MATCHES "\nExec=[\"/]")
  message(FATAL_ERROR "${entrySource} has no line Exec=tq7conf with arguments to point at ${program}")
endif()
# Written beside its place and installed from there, with the mode install(FILES)
# gives (nothing is written into the build).
set(directory "${CMAKE_INSTALL_PREFIX}/${entryDirectory}")
set(draft "$ENV{DESTDIR}${directory}/.${entryName}.draft")
file(WRITE "${draft}" "${entry}")
file(INSTALL DESTINATION "${directory}" TYPE FILE FILES "${draft}" RENAME "${entryName}")
file(REMOVE "${draft}")
