# The Debian package, built from this build directory and checked (label package).
if(NOT WIN32)
  add_test(NAME package.debianPackage COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/debianPackage.sh)
  set_tests_properties(package.debianPackage PROPERTIES LABELS package TIMEOUT 300
    ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
endif()
