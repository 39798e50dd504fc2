# The window in each language of the catalogs, one run each on its own screen;
# the screenshots go to the build's screenshots/ folder. The messages' locale is
# one the test set generates; LANGUAGE picks the catalog. The CJK catalogs run
# in the Japanese locale, so that the face is chosen for their script.
add_executable(translatedLayout ${CMAKE_CURRENT_LIST_DIR}/translatedLayoutTest.cpp)
target_link_libraries(translatedLayout PRIVATE tq7app GTest::gtest GTest::gtest_main)
add_dependencies(translatedLayout catalogs)
target_compile_definitions(translatedLayout PRIVATE CATALOGS="${CMAKE_BINARY_DIR}/locale")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
foreach(language ${catalogLanguages})
  if(language MATCHES "^(ja|ko|zh)")
    set(locale ja_JP.UTF-8)
  elseif(language STREQUAL ru)
    set(locale ru_RU.UTF-8)
  else()
    set(locale de_DE.UTF-8)
  endif()
  add_test(NAME gui.translatedLayout.${language}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/withXvfb $<TARGET_FILE:translatedLayout>)
  set_tests_properties(gui.translatedLayout.${language} PROPERTIES LABELS gui TIMEOUT 120
    ENVIRONMENT "LANGUAGE=${language};LANG=${locale};LC_ALL=;LC_CTYPE=;LC_MESSAGES=;SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots")
endforeach()
# Japanese texts (LANGUAGE, LC_MESSAGES) in an English locale (LANG): the face of the
# locale's language lacks their script.
add_test(NAME gui.translatedLayout.jaOnEnglishSystem
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/withXvfb $<TARGET_FILE:translatedLayout>)
set_tests_properties(gui.translatedLayout.jaOnEnglishSystem PROPERTIES LABELS gui TIMEOUT 120
  ENVIRONMENT "LANGUAGE=ja;LANG=C.UTF-8;LC_ALL=;LC_CTYPE=;LC_MESSAGES=ja_JP.UTF-8;SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots/englishSystem")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots/englishSystem)
