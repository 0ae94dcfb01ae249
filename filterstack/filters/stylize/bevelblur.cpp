#include "filterstack/filters/stylize/bevelblur.h"

#include "core/limits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nFilterStack::nBevel {

namespace {

// Discs of at most this many entries sum entries of up to 65536 in 32 bits.
constexpr long long kSmallCount = 32000;

} // namespace

cDiscBlur::cDiscBlur(float softness, float aspect)
{
    if (!(softness > 0))
        return;
    float const s = std::min(softness, nLimits::kBevelSoftness);
    // In double first: a tiny aspect would take the row count past int.
    int const rows = int(std::min(2.0 * std::ceil(double(s / aspect)) + 1.0, double(nLimits::kBevelBlurRows)));
    mColumns = 2 * int(std::ceil(s)) + 1;
    int const halfRows = rows / 2, halfColumns = mColumns / 2;
    mSpans.resize(std::size_t(rows), cSpan{0, 0});
    for (int j = 0; j < rows; ++j) {
        float const dy = (float(j) + 0.5f - float(halfRows)) * aspect;
        cSpan& span = mSpans[std::size_t(j)];
        for (int i = 0; i < mColumns; ++i) {
            float const dx = float(i) + 0.5f - float(halfColumns);
            bool const in = s >= std::sqrt(dx * dx + dy * dy);
            if (in && span.length == 0)
                span.start = i;
            if (in)
                ++span.length;
            else if (span.length > 0)
                break;
        }
        mCount += span.length;
    }
}

void cDiscBlur::Row(int y, cCoord const* from, int w, int h, cCoord* to, cCoord* steps) const
{
    if (mCount == 0) {
        std::memcpy(to, from + long(y) * w, sizeof(cCoord) * std::size_t(w));
        return;
    }
    int const rows = Rows(), halfRows = rows / 2, halfColumns = mColumns / 2;
    auto column = [w](int x) { return x < 0 ? 0 : (x >= w ? w - 1 : x); };
    auto source = [&](int k) { return from + long(std::clamp(y - halfRows + k, 0, h - 1)) * w; };
    long long sum = 0;
    for (int k = 0; k < rows; ++k) {
        cSpan const& span = mSpans[std::size_t(k)];
        cCoord const* row = source(k);
        for (int c = 0; c < span.length; ++c)
            sum += row[column(-halfColumns + span.start + c)];
    }
    // The disc's change from pixel x - 1 to x, for every x at once: entries
    // stay within 65536 and at most 20001 rows add up, so 32 bits hold the
    // steps. Away from the sides no column needs clamping.
    std::fill(steps, steps + w, 0);
    int const inFirst = std::min(w, 1 + halfColumns);
    int const inEnd = std::max(inFirst, w - mColumns + halfColumns + 1);
    for (int k = 0; k < rows; ++k) {
        cSpan const& span = mSpans[std::size_t(k)];
        if (span.length == 0)
            continue;
        cCoord const* row = source(k);
        int const lead = span.start - 1 - halfColumns, lag = lead + span.length;
        for (int x = 1; x < inFirst; ++x)
            steps[x] += row[column(x + lag)] - row[column(x + lead)];
        for (int x = inFirst; x < inEnd; ++x)
            steps[x] += row[x + lag] - row[x + lead];
        for (int x = inEnd; x < w; ++x)
            steps[x] += row[column(x + lag)] - row[column(x + lead)];
    }
    long long const count = mCount;
    if (count <= kSmallCount) {
        // Sums stay below 2^31 - 65536: the running sums first, then the
        // quotients, which the double division gives exactly (a quotient short
        // of an integer is short by at least 1 / count, far above its rounding),
        // without a chain from pixel to pixel.
        std::int32_t running = std::int32_t(sum);
        to[0] = running / std::int32_t(count);
        for (int x = 1; x < w; ++x) {
            running += steps[x];
            steps[x] = running;
        }
        double const divisor = double(count);
        for (int x = 1; x < w; ++x)
            to[x] = cCoord(double(steps[x]) / divisor);
        return;
    }
    // Sums stay below 2^53: the product with the reciprocal is within one of
    // the quotient, which one step either way then makes exact.
    double const inverse = 1.0 / double(count);
    to[0] = cCoord(sum / count);
    for (int x = 1; x < w; ++x) {
        sum += steps[x];
        long long q = static_cast<long long>(double(sum) * inverse);
        q += (q + 1) * count <= sum;
        q -= q * count > sum;
        to[x] = cCoord(q);
    }
}

} // namespace nFilterStack::nBevel
