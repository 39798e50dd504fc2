# What a Linux install adds beside the program: the desktop entry, the folder
# actions of the file managers that take them system-wide, the icons, the manual
# page (compressed as Debian wants it), the AppStream metainfo and the notes that
# a Debian package must carry.
# The sources are those that the catalogs translated (cmake/translations.cmake).
function(installDesktopFile source directory name)
  install(CODE "set(entrySource [[${translatedMetadata}/${source}]])
set(entryBindir [[${CMAKE_INSTALL_BINDIR}]])
set(entryDirectory [[${CMAKE_INSTALL_DATADIR}/${directory}]])
set(entryName [[${name}]])")
  install(SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cmake/installedDesktopEntry.cmake)
endfunction()
installDesktopFile(tq7conf.desktop applications tq7conf.desktop)
# Actions on a folder, not a claim to open folders: KDE's service menus (Dolphin,
# Konqueror), the file-manager actions that PCManFM and Caja read, Nemo's actions.
installDesktopFile(kdeServiceMenu.desktop kio/servicemenus tq7conf.desktop)
installDesktopFile(fileManagerAction.desktop file-manager/actions tq7conf.desktop)
installDesktopFile(tq7conf.nemo_action nemo/actions tq7conf.nemo_action)

foreach(size 256 48 32 24 16)
  install(FILES res/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME tq7conf.png)
endforeach()

install(FILES ${translatedMetadata}/io.github.tq7conf.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# gzip -n leaves out the name and time stamp, so the same page gives the same bytes.
set(compressed ${CMAKE_CURRENT_BINARY_DIR}/install)
file(MAKE_DIRECTORY ${compressed})
foreach(name tq7conf.1 changelog)
  add_custom_command(OUTPUT ${compressed}/${name}.gz
    COMMAND gzip -9n < ${generatedDir}/${name} > ${compressed}/${name}.gz
    DEPENDS ${generatedDir}/${name} VERBATIM)
  list(APPEND compressedDocs ${compressed}/${name}.gz)
endforeach()
add_custom_target(compressedDocs ALL DEPENDS ${compressedDocs})
install(FILES ${compressed}/tq7conf.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${compressed}/changelog.gz res/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
