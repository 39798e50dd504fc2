# The checks on Debian 13 (label debian13), in a Debian 13 root made with
# debootstrap and kept in the user's cache: the build against FLTK 1.4 first,
# then the whole suite there, the sanitizer run and the package. On Debian 13
# itself they are skipped: the suite runs there already.
if(NOT WIN32)
  set(debian13Environment "BUILD_DIR=${CMAKE_BINARY_DIR};SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  add_test(NAME debian13.build COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh build)
  # A cold run makes the root first: debootstrap and the packages from the mirror.
  set_tests_properties(debian13.build PROPERTIES LABELS debian13 TIMEOUT 1800 SKIP_RETURN_CODE 77
    FIXTURES_SETUP debian13 RESOURCE_LOCK debian13Root ENVIRONMENT "${debian13Environment}")
  foreach(step suite sanitize package)
    add_test(NAME debian13.${step} COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh ${step})
    set_tests_properties(debian13.${step} PROPERTIES LABELS debian13 TIMEOUT 2400 SKIP_RETURN_CODE 77
      FIXTURES_REQUIRED debian13 ENVIRONMENT "${debian13Environment}")
  endforeach()
endif()
