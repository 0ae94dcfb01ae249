# Sanitizer builds, with clang, in a build folder of their own:
#   VELMORA_SANITIZE=address,undefined   every test under ASan + UBSan (make test, make check-asan)
#   VELMORA_FUZZ=ON                      and the libFuzzer harnesses of fuzz/ (make fuzz)
#   VELMORA_SANITIZE=thread              the tests of the threaded folders under TSan (make check-tsan)
# Address builds compile with the coverage libFuzzer needs, so that the tests and
# the harnesses share one build of the libraries.
set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers to build with (e.g. address,undefined)")
option(VELMORA_FUZZ "Build the libFuzzer harnesses of fuzz/ too (clang, ASan + UBSan)" OFF)

if(VELMORA_FUZZ AND NOT VELMORA_SANITIZE)
  set(VELMORA_SANITIZE address,undefined)
endif()
if(VELMORA_FUZZ AND VELMORA_SANITIZE MATCHES "thread")
  message(FATAL_ERROR "The fuzz harnesses build with ASan + UBSan, not with ThreadSanitizer")
endif()

if(VELMORA_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "Sanitizer builds need clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(VELMORA_SANITIZE MATCHES "thread")
    set(coverage "")
  else()
    set(coverage -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(-fsanitize=${VELMORA_SANITIZE} ${coverage} -fno-omit-frame-pointer
    -fno-sanitize-recover=all -gline-tables-only)
  add_link_options(-fsanitize=${VELMORA_SANITIZE})
endif()
