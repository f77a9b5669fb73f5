# kest_add_test(name SOURCES ... [LIBS ...]): one GoogleTest executable, each test run in its own process
# so that the library's static objects are built fresh for every test, as at load.
function(kest_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kest_test_support ${ARG_LIBS})
  kest_project_warnings(${name})
  kest_leak_suppressions(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
