# The catalogs: po/LANGUAGE.po for each language of po/LINGUAS, compiled at build
# time into the build's locale/ tree (where the program finds them when it runs
# from the build) and installed into share/locale. The target pot writes the
# template po/tq7conf.pot from the sources.
find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/po/LINGUAS catalogLanguages REGEX "^[^#]")
set(catalogFiles)
set(catalogSources)
foreach(language ${catalogLanguages})
  set(po ${CMAKE_CURRENT_SOURCE_DIR}/po/${language}.po)
  list(APPEND catalogSources ${po})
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
if(WIN32)
  # In the program, as resources named CATALOG_<LANGUAGE> (platform/win32/textCatalog.cpp).
  set(catalogScript "// Written by cmake/translations.cmake: the catalogs of po/LINGUAS.\n")
  foreach(language ${catalogLanguages})
    string(TOUPPER ${language} resourceName)
    string(APPEND catalogScript
      "CATALOG_${resourceName} RCDATA \"${CMAKE_CURRENT_BINARY_DIR}/locale/${language}/LC_MESSAGES/tq7conf.mo\"\n")
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/catalogs.rc "${catalogScript}")
  target_sources(tq7conf PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/catalogs.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/catalogs.rc PROPERTIES OBJECT_DEPENDS "${catalogFiles}")
endif()

add_custom_target(pot
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/po/extract.sh ${CMAKE_CURRENT_SOURCE_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/po/tq7conf.pot
  COMMENT "Writing po/tq7conf.pot" VERBATIM)

# The desktop files and the AppStream metainfo with every catalog's Name, GenericName,
# Comment, Keywords and the actions' labels (Name[de]=...), as they are installed.
set(translatedMetadata ${CMAKE_CURRENT_BINARY_DIR}/translated)
file(MAKE_DIRECTORY ${translatedMetadata})
set(metadataFiles)
foreach(source res/tq7conf.desktop res/folderActions/kdeServiceMenu.desktop
    res/folderActions/fileManagerAction.desktop res/folderActions/tq7conf.nemo_action)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${translatedMetadata}/${name}
    COMMAND ${MSGFMT} --desktop --keyword=Name --keyword=GenericName --keyword=Comment
            --keyword=Keywords --keyword=Tooltip --template=${CMAKE_CURRENT_SOURCE_DIR}/${source}
            -d ${CMAKE_CURRENT_SOURCE_DIR}/po -o ${translatedMetadata}/${name}
    DEPENDS ${source} ${catalogSources} po/LINGUAS VERBATIM)
  list(APPEND metadataFiles ${translatedMetadata}/${name})
endforeach()
add_custom_command(OUTPUT ${translatedMetadata}/io.github.tq7conf.metainfo.xml
  COMMAND ${MSGFMT} --xml --template=${generatedDir}/io.github.tq7conf.metainfo.xml
          -d ${CMAKE_CURRENT_SOURCE_DIR}/po -o ${translatedMetadata}/io.github.tq7conf.metainfo.xml
  DEPENDS ${generatedDir}/io.github.tq7conf.metainfo.xml ${catalogSources} po/LINGUAS VERBATIM)
list(APPEND metadataFiles ${translatedMetadata}/io.github.tq7conf.metainfo.xml)
add_custom_target(translatedMetadata ALL DEPENDS ${metadataFiles})
