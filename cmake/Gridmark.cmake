# Build helpers shared by every layer.
#
# gm_library(NAME DIR [EXTRA_DIRS dir...] [DEPS ...] [TEST_DEPS ...]) makes one static library
# from every .cpp in DIR and the extra folders (relative to the source root) and, when tests
# are on, one GoogleTest executable NAME_tests from every *_test.cpp in tests/<each folder>.
# Subfolders are rooms of their own (model/import is the library model_import).
# Source files are globbed so adding a file never needs a CMake edit. A folder without sources
# is a configure error: a library exists only for a room that has code in it. DEPS are the
# libraries the sources include, each an existing target, so that the link line states the
# layers.

# Checked once every folder is read, so a library may name one defined later.
function(gm_check_deps_now owner)
  foreach(dep ${ARGN})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${owner}: '${dep}' is not a library of this build")
    endif()
  endforeach()
endfunction()
function(gm_check_deps owner)
  # A deferred call reads variables when it runs, so the values are written into it here.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL gm_check_deps_now ${owner} ${ARGN})")
endfunction()

# A test program of the WebAssembly build runs under Node, with the machine's own files
# (temporary folders, the content folder); it is kept out of the page's folder and optimised
# lightly at link time, which is most of its build time. Does nothing in a native build.
function(gm_node_test target)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
      -O1)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endif()
endfunction()

function(gm_library name dir)
  cmake_parse_arguments(A "" "" "EXTRA_DIRS;DEPS;TEST_DEPS" ${ARGN})
  set(srcs "")
  set(tests "")
  foreach(d ${dir} ${A_EXTRA_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    if(NOT s)
      message(FATAL_ERROR "${name}: the folder ${d} has no .cpp sources")
    endif()
    file(GLOB t CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${d}/*_test.cpp)
    list(APPEND srcs ${s})
    list(APPEND tests ${t})
  endforeach()
  gm_check_deps(${name} ${A_DEPS})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})

  if(GRIDMARK_TESTS AND tests)
    gm_check_deps(${name}_tests ${A_TEST_DEPS})
    add_executable(${name}_tests ${tests})
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR})
    # Shared test support (tests/support): the game's layers get its game fixture, the engine's
    # rooms and the tools only its folder helpers.
    if(name MATCHES "^(framework|model|play|selection|scenes)")
      set(support test_support)
    else()
      set(support test_files)
    endif()
    target_link_libraries(${name}_tests PRIVATE ${name} ${A_TEST_DEPS} ${support}
      GTest::gmock GTest::gtest_main)
    gm_node_test(${name}_tests)
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "GRIDMARK_ASSETS=${PROJECT_SOURCE_DIR}/assets"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# gm_tool(NAME SOURCES... DEPS ...) makes a command-line tool in bin/.
function(gm_tool name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  gm_check_deps(${name} ${A_DEPS})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()
