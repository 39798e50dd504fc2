# Configure runs of this tree without a usable toolkit, and against stand-in
# FLTK 1.4 header sets (label configure).
if(NOT WIN32)
  foreach(check toolkitSearch waylandBackend)
    add_test(NAME configure.${check} COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/${check}.sh)
    set_tests_properties(configure.${check} PROPERTIES LABELS configure TIMEOUT 120
      ENVIRONMENT "SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endforeach()
endif()
