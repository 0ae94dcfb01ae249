// How many times longer code takes in the sanitizer builds. Bounds that only keep a
// test from waiting forever on a program that hangs are stretched by it; bounds
// that measure speed are not.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELMORA_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMORA_TEST_SANITIZED 1
#endif

#ifdef VELMORA_TEST_SANITIZED
constexpr int kSanitizerSlowdown = 4;
#else
constexpr int kSanitizerSlowdown = 1;
#endif
