# The Debian package (make deb, or cpack -G DEB in the build directory):
# tq7conf_<version>_<arch>.deb with the files of the install, under /usr, its
# dependencies found by dpkg-shlibdeps from what the program really links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tq7conf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the tq7conf maintainers")
set(CPACK_PACKAGE_CONTACT "the tq7conf maintainers <maintainers@users.noreply.c-seed-d2dd6cca.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings file writer for the Tessaran Q7 video recorder")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
The Tessaran Q7 video recorder takes its clock and recording options from a
one-line file, time.txt, on its memory card. tq7conf shows a small window in
which the date and time are entered or taken from the clock, the recording
options chosen, and the file written into the card's folder. Without a
window, tq7conf --now writes the current time, for example when the card is
mounted.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Configured for /usr (the package preset), the window's library goes to the multiarch
# folder, /usr/lib/<triplet>/tq7conf: a private one, which needs no ldconfig call.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Eject asks udisks2, over libsystemd loaded when it is first used. Card names and
# the Chinese, Japanese and Korean texts need a face with their script.
# A toolkit that draws on Wayland leaves the title bar, on compositors that do not
# draw one (GNOME's mutter), to a libdecor plugin, which libdecor only recommends.
if(tq7Wayland)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libdecor-0-plugin-1-gtk | libdecor-0-plugin-1-cairo")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udisks2, fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
