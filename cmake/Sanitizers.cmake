# Sanitizer and fuzzing builds, each in a build folder of its own, with clang:
#   VELMORA_SANITIZE=address,undefined   every test under ASan + UBSan (make check-asan)
#   VELMORA_FUZZ=ON                      the libFuzzer harnesses of fuzz/ (make fuzz)
# Both compile with the same options (coverage for libFuzzer included), so that
# ccache shares the libraries' objects between the two.
set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers to build with (e.g. address,undefined)")
option(VELMORA_FUZZ "Build the libFuzzer harnesses of fuzz/ (clang, ASan + UBSan) instead of the program" OFF)

if(VELMORA_FUZZ AND NOT VELMORA_SANITIZE)
  set(VELMORA_SANITIZE address,undefined)
endif()

if(VELMORA_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "Sanitizer builds need clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=${VELMORA_SANITIZE} -fsanitize=fuzzer-no-link -fno-omit-frame-pointer
    -fno-sanitize-recover=all -gline-tables-only)
  add_link_options(-fsanitize=${VELMORA_SANITIZE})
endif()
