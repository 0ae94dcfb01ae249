// Truncated division of pixel sums by a count through one reciprocal: with the
// reciprocal raised by 2^-40, trunc(sum × Reciprocal(count)) is floor(sum / count)
// for every sum below 2^39 (any count of 8-bit samples below 2^31).
#pragma once

#include <cstdint>

namespace nBlurSpans {

inline double Reciprocal(double count)
{
    return (1.0 + 1.0 / 1099511627776.0) / count;
}

inline std::uint32_t DivideTrunc(double sum, double reciprocal)
{
    return std::uint32_t(sum * reciprocal);
}

} // namespace nBlurSpans
