# Helpers shared by every subsystem folder.

# The folders in the order of the house, lowest first (ARCHITECTURE.md): a folder
# includes and links only folders before it (raster and blend are one pair).
# scripts/check-layers.sh holds the same order.
set(VELMORA_FOLDERS
  core raster blend formats platform project requester colour keyframes display
  tools playback filterstack layerpanel projectfile pluginhost custompanels app
  plugins/quorvel)

function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# The standard headers most files of a library include, parsed once a library.
option(VELMORA_PCH "Precompile the common standard headers of each target" ON)
# Files built for another instruction set (name_avx2.cpp, name_sse2.cpp) parse them themselves.
function(velmora_common_headers target)
  if(VELMORA_PCH)
    target_precompile_headers(${target} PRIVATE <algorithm> <cstdint> <cstring> <string> <vector>)
    get_target_property(srcs ${target} SOURCES)
    foreach(src ${srcs})
      if(src MATCHES "_(avx|sse)[0-9a-z_]*\\.cpp$")
        set_source_files_properties(${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endif()
endfunction()

# Libraries compile their files in batches (one translation unit a batch) unless
# VELMORA_UNITY is off; files built for another instruction set stay alone.
option(VELMORA_UNITY "Compile each library's files in batches" ON)
include(${CMAKE_CURRENT_LIST_DIR}/UnityAlone.cmake)
set(VELMORA_UNITY_BATCH 12 CACHE STRING "Files a batch")
set(VELMORA_TEST_BATCH 8 CACHE STRING "Test files a batch")
# The test programs' own code: the sanitizer build of make test takes -O0, which
# compiles it about three times faster.
set(VELMORA_TEST_OPTIMIZE -O1 CACHE STRING "Optimisation flag of the test programs' own code")
function(velmora_unity target)
  if(NOT VELMORA_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH})
  # Sources the folder adds after the library (subfolders) are known at its end.
  # (a deferred call reads its arguments when it runs: the name is fixed here)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL velmora_unity_alone [[${target}]])")
endfunction()

function(velmora_unity_alone target)
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(src MATCHES "_(avx|sse)[0-9a-z_]*\\.cpp$" OR rel IN_LIST VELMORA_UNITY_ALONE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# velmora_library(<name> [DEPS <targets...>])
# A static library of every .cpp of the calling folder and of its intern/ (the files
# no other folder includes; an interface target while it has none).
# DEPS name only folders below it.
function(velmora_library name)
  cmake_parse_arguments(V "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/intern/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(V_DEPS)
      target_link_libraries(${name} PUBLIC ${V_DEPS})
    endif()
    velmora_warnings(${name})
    velmora_common_headers(${name})
    velmora_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(V_DEPS)
      target_link_libraries(${name} INTERFACE ${V_DEPS})
    endif()
  endif()
endfunction()

# velmora_objects(<name> [DEPS <targets...>])
# The .cpp files of the calling folder and of its intern/ as the object library
# <name>_objects, for a pair of folders that call each other and so link as one (velmora_pair).
function(velmora_objects name)
  cmake_parse_arguments(V "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/intern/*.cpp)
  add_library(${name}_objects OBJECT ${srcs})
  target_include_directories(${name}_objects PUBLIC ${PROJECT_SOURCE_DIR})
  if(V_DEPS)
    target_link_libraries(${name}_objects PUBLIC ${V_DEPS})
  endif()
  velmora_warnings(${name}_objects)
  velmora_common_headers(${name}_objects)
  velmora_unity(${name}_objects)
endfunction()

# velmora_pair(<first> <second> [DEPS <targets...>])
# One static library <first>_<second> of both folders' object libraries; <first>
# and <second> both name it. DEPS name only folders below the pair.
function(velmora_pair first second)
  cmake_parse_arguments(V "" "" "DEPS" ${ARGN})
  set(pair ${first}_${second})
  add_library(${pair} STATIC $<TARGET_OBJECTS:${first}_objects> $<TARGET_OBJECTS:${second}_objects>)
  target_include_directories(${pair} PUBLIC ${PROJECT_SOURCE_DIR})
  if(V_DEPS)
    target_link_libraries(${pair} PUBLIC ${V_DEPS})
  endif()
  foreach(name ${first} ${second})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${pair})
  endforeach()
endfunction()

# velmora_module_closed(<target>): a plug-in module links with every symbol it uses
# resolved. Not in sanitizer builds: clang keeps the sanitizer runtime in the
# executable, so the module's calls into it are resolved only when it is loaded.
function(velmora_module_closed target)
  if(NOT VELMORA_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# velmora_tests(<folder> [<target>]): one GoogleTest program of every .cpp of tests/<folder>/, linked
# with the folder's own target (and so with what lies below it) only.
function(velmora_tests folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${folder}")
  add_executable(${tname} ${srcs})
  # A folder whose target is not named after it (plugins/quorvel) names what to link.
  if(ARGN)
    set(under_test ${ARGN})
  else()
    set(under_test ${folder})
  endif()
  target_link_libraries(${tname} PRIVATE ${under_test} velmora_testsupport GTest::gtest GTest::gtest_main)
  target_compile_definitions(${tname} PRIVATE
    VELMORA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELMORA_BUILD_DIR="${CMAKE_BINARY_DIR}")
  velmora_warnings(${tname})
  # GCC 12 reports std::string copies inlined into test bodies as overruns that cannot
  # happen; the sanitizer build checks the tests' memory instead.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${tname} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
  endif()
  # GoogleTest's header and the file-system headers the fixtures use cost seconds a
  # file; each test program parses them once.
  if(VELMORA_PCH)
    target_precompile_headers(${tname} PRIVATE <gtest/gtest.h> <filesystem> <fstream>)
  endif()
  # Test code is compiled for compile speed (the code under test keeps its own flags);
  # its files go in batches like the libraries'.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${tname} PRIVATE ${VELMORA_TEST_OPTIMIZE})
  endif()
  # The coverage the fuzz harnesses need is of the libraries, not of the tests.
  if(VELMORA_SANITIZE AND NOT VELMORA_SANITIZE MATCHES "thread")
    target_compile_options(${tname} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  if(VELMORA_UNITY)
    set_target_properties(${tname} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_TEST_BATCH})
    # Fixtures in a file's anonymous namespace are fine; in a batch GCC sees them as
    # coming from a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${tname} PRIVATE -Wno-subobject-linkage)
    endif()
    velmora_unity_alone(${tname})
  endif()
  # Each test runs with a temporary folder of its own, removed when it ends however
  # it ends (a sanitizer report or a crash skips the test's own clean-up).
  set_target_properties(${tname} PROPERTIES
    CROSSCOMPILING_EMULATOR "bash;${PROJECT_SOURCE_DIR}/scripts/test-tmpdir.sh")
  # Labelled with the program, so that a run can take the tests of some folders.
  gtest_discover_tests(${tname} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300 LABELS ${tname})
  # And every test of the program once more as one process, in an order that
  # changes with the commit (the seed is printed).
  add_test(NAME ${tname}.shuffled
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/test-shuffled.sh $<TARGET_FILE:${tname}>)
  # A whole program's run is long: started among the first, it runs beside the
  # short tests rather than alone at the end.
  set_tests_properties(${tname}.shuffled PROPERTIES TIMEOUT 1800 LABELS ${tname} COST 200)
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
