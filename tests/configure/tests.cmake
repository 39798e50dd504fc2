# Configure runs of this tree without a usable toolkit (label configure).
if(NOT WIN32)
  add_test(NAME configure.toolkitSearch COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/toolkitSearch.sh)
  set_tests_properties(configure.toolkitSearch PROPERTIES LABELS configure TIMEOUT 120
    ENVIRONMENT "SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endif()
