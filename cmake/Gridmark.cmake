# Build helpers shared by every layer.
#
# gm_library(NAME DIR [EXTRA_DIRS dir...] DEPS ...) makes one static library from
# every .cpp under DIR and the extra folders (relative to the source root) and,
# when tests are on, one GoogleTest executable NAME_tests from every *_test.cpp
# under tests/<each folder>. Source files are globbed so adding a file never
# needs a CMake edit.

set(GM_ALL_LIBS "" CACHE INTERNAL "")

function(gm_library name dir)
  cmake_parse_arguments(A "" "" "EXTRA_DIRS;DEPS;TEST_DEPS" ${ARGN})
  set(srcs "")
  set(tests "")
  foreach(d ${dir} ${A_EXTRA_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    file(GLOB_RECURSE t CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${d}/*_test.cpp)
    list(APPEND srcs ${s})
    list(APPEND tests ${t})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
  set(GM_ALL_LIBS ${GM_ALL_LIBS} ${name} CACHE INTERNAL "")

  if(GRIDMARK_TESTS)
    if(tests)
      add_executable(${name}_tests ${tests})
      target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR})
      target_link_libraries(${name}_tests PRIVATE ${name} ${A_TEST_DEPS} GTest::gmock GTest::gtest_main)
      gtest_discover_tests(${name}_tests
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "GRIDMARK_ASSETS=${PROJECT_SOURCE_DIR}/assets"
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()

# gm_tool(NAME SOURCES... DEPS ...) makes a command-line tool in bin/.
function(gm_tool name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()
