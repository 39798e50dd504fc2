add_test(NAME po.catalogsComplete COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/catalogsComplete.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(po.catalogsComplete PROPERTIES LABELS unit TIMEOUT 60)
