# Adds folders of the tree to the build, in the order given, each once it carries a
# CMakeLists.txt.
#   korvu_add_layer(platform/core platform/db)
function(korvu_add_layer)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Declares one GoogleTest program; tests run under Qt's offscreen platform. A program with
# tests on PostgreSQL says POSTGRES: its tests then run once the private server of the tests is
# up (the fixture in tests/CMakeLists.txt; tests/support/PostgresTestServer.h finds it).
#   korvu_add_test(NAME test_db SOURCES a.cpp b.cpp LIBRARIES korvu_db [POSTGRES])
function(korvu_add_test)
  cmake_parse_arguments(T "POSTGRES" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock)
  set(properties)
  if(T_POSTGRES)
    list(APPEND properties FIXTURES_REQUIRED postgres)
  endif()
  # One variable per property: gtest_discover_tests splits a value at its ";", so a second
  # variable in ENVIRONMENT would be read as the name of a property and never set.
  list(APPEND properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
       ENVIRONMENT_MODIFICATION "KORVU_TEST_OUTPUT=set:${CMAKE_BINARY_DIR}/test-output")
  gtest_discover_tests(${T_NAME} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
endfunction()
