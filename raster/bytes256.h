// Unaligned loads and partial stores of 256-bit vectors, for the AVX2 rows.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace nBytes256 {

[[nodiscard]] __attribute__((target("avx2"))) inline __m256i Load(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// The first n of 32 bytes (all when n is 32 or more).
__attribute__((target("avx2"))) inline void Put(std::uint8_t* out, int n, __m256i bytes)
{
    if (n >= 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
    } else {
        alignas(32) std::uint8_t tail[32];
        _mm256_store_si256(reinterpret_cast<__m256i*>(tail), bytes);
        std::memcpy(out, tail, std::size_t(n));
    }
}

} // namespace nBytes256
#endif
