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

# Declares one GoogleTest program; tests run under Qt's offscreen platform.
#   korvu_add_test(NAME test_db SOURCES a.cpp b.cpp LIBRARIES korvu_db)
function(korvu_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${T_NAME}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVU_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
    DISCOVERY_TIMEOUT 60)
endfunction()
