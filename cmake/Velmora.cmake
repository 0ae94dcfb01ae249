# Helpers shared by every subsystem folder.

set(VELMORA_FOLDERS
  core raster blend project platform requester app display tools colour
  layerpanel keyframes formats projectfile playback filterstack pluginhost
  custompanels plugins/quorvel)

function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# velmora_library(<name> [DEPS <targets...>])
# A static library of every .cpp of the calling folder (an interface target while it has none).
function(velmora_library name)
  cmake_parse_arguments(V "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(V_DEPS)
      target_link_libraries(${name} PUBLIC ${V_DEPS})
    endif()
    # The subsystems call each other both ways; repeat the cycle so that a
    # static link resolves every call.
    set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 6)
    velmora_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(V_DEPS)
      target_link_libraries(${name} INTERFACE ${V_DEPS})
    endif()
  endif()
endfunction()

# velmora_tests(<folder> <libraries...>): one GoogleTest program of every .cpp of tests/<folder>/.
function(velmora_tests folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${folder}")
  add_executable(${tname} ${srcs})
  target_link_libraries(${tname} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${tname} PRIVATE
    VELMORA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELMORA_BUILD_DIR="${CMAKE_BINARY_DIR}")
  velmora_warnings(${tname})
  gtest_discover_tests(${tname} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()

# velmora_bench(<folder> <libraries...>): one benchmark program of every .cpp of bench/<folder>/,
# built with the project, run by hand only.
function(velmora_bench folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" bname "bench_${folder}")
  add_executable(${bname} ${srcs})
  target_link_libraries(${bname} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  velmora_warnings(${bname})
endfunction()
