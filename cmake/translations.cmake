# The catalogs: po/LANGUAGE.po for each language of po/LINGUAS, compiled at build
# time into the build's locale/ tree (where the program finds them when it runs
# from the build) and installed into share/locale. The target pot writes the
# template po/tq7conf.pot from the sources.
find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/po/LINGUAS catalogLanguages REGEX "^[^#]")
set(catalogFiles)
foreach(language ${catalogLanguages})
  set(po ${CMAKE_CURRENT_SOURCE_DIR}/po/${language}.po)
  set(mo ${CMAKE_CURRENT_BINARY_DIR}/locale/${language}/LC_MESSAGES/tq7conf.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND catalogFiles ${mo})
  if(NOT WIN32)
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endif()
endforeach()
add_custom_target(catalogs ALL DEPENDS ${catalogFiles})

add_custom_target(pot
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/po/extract.sh ${CMAKE_CURRENT_SOURCE_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/po/tq7conf.pot
  COMMENT "Writing po/tq7conf.pot" VERBATIM)
