/*
 * Averages each sample over an n x n window, in place or into another plane, for one or four
 * interleaved channels. LimitBoxWindow first cuts the window to what the border rule can serve,
 * then BoxBlur packs the job and runs it in bands of rows. The bands read source rows while
 * writing results, so the in-place forms blur from a copy.
 */
#include "raster/boxblur.h"

#include "core/cpuinfo.h"
#include "raster/blockbuffer.h"
#include "raster/boxbands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

using nOS::nCPUInfo::HasAVX2;

// The window after the limits of the border rule; 0 when the blur does nothing.
long long LimitBoxWindow(int window, int width, int height, eBoxEdge edge)
{
    long long n = window;
    long long half = n / 2;
    long long const slack = edge == eBoxEdge::kZero ? 1 : 0;
    // Mirroring reflects once, so half must stay below the side; the zero rule also allows half
    // equal to it. At height 5 and a large width, window 11 (half 5) becomes 9 when mirrored and
    // stays 11 with zeros.
    if (half - slack >= height) {
        n = 2LL * height - 1;
        half = n / 2;
    }
    if (half - slack >= width)
        n = 2LL * width - 1;
    return n >= 1 && n % 2 == 1 ? n : 0;
}

// The blur of src into dst with a limited window n; false when the sums
// could not be allocated (dst not written).
bool BoxBlur(int channels, eBoxEdge edge, unsigned char const* src, unsigned char* dst, int width, int height,
             long long n)
{
    // At most one band per row, so that none is empty, and at least one band.
    cBoxJob const job{src,
                      dst,
                      width,
                      height,
                      int(n / 2),
                      std::max(1, std::min(nOS::nCPUInfo::ProcessorCount(), height)),
                      channels,
                      edge == eBoxEdge::kMirror,
                      std::uint64_t(n) * std::uint64_t(n)};
    static bool const avx2 = HasAVX2();
    return avx2 ? RunBoxJobAVX2(job) : RunBoxJob(job);
}

// The in-place blur: the blur reads a copy of the plane.
template <int C, eBoxEdge E>
bool BoxBlurInPlace(unsigned char* data, int width, int height, int window)
{
    if (!data || width < 1 || height < 1)
        return true;
    long long const n = LimitBoxWindow(window, width, height, E);
    if (n <= 1)
        return true;
    std::size_t const bytes = std::size_t(width) * std::size_t(height) * C;
    // Needed because the sliding column sums subtract source rows whose output rows are already
    // written. Left uncleared, as the memcpy fills it whole.
    cBlockBuffer const copy(bytes);
    if (copy.Empty())
        return false;
    std::memcpy(copy.Data(), data, bytes);
    return BoxBlur(C, E, copy.Data(), data, width, height, n);
}

} // namespace

// Samples outside count as 0 while the divisor stays n²: on a flat plane of 90, window 3 gives 4 *
// 90 / 9 = 40 in a corner.
bool MegaBlur(unsigned char* plane, int width, int height, int window)
{
    return BoxBlurInPlace<1, eBoxEdge::kZero>(plane, width, height, window);
}

bool MegaBlurBorder(unsigned char* plane, int width, int height, int window)
{
    return BoxBlurInPlace<1, eBoxEdge::kMirror>(plane, width, height, window);
}

bool MegaBlurRGBABorder(Pixel* pixels, int width, int height, int window)
{
    return BoxBlurInPlace<4, eBoxEdge::kMirror>(reinterpret_cast<unsigned char*>(pixels), width, height, window);
}

namespace {

template <int C>
bool MirroredBoxInto(unsigned char const* src, unsigned char* dst, int width, int height, int window)
{
    if (!src || !dst || width < 1 || height < 1)
        return false;
    long long const n = LimitBoxWindow(window, width, height, eBoxEdge::kMirror);
    if (n > 1 && BoxBlur(C, eBoxEdge::kMirror, src, dst, width, height, n))
        return true;
    // Reached with nothing to blur or with the sums refused: dst gets the unblurred source either
    // way, and the result tells the two apart.
    std::memcpy(dst, src, std::size_t(width) * std::size_t(height) * C);
    return n <= 1;
}

} // namespace

bool MegaBlurRGBABorder(Pixel const* src, Pixel* dst, int width, int height, int window)
{
    return MirroredBoxInto<4>(reinterpret_cast<unsigned char const*>(src), reinterpret_cast<unsigned char*>(dst), width,
                           height, window);
}

bool MegaBlurBorder(unsigned char const* src, unsigned char* dst, int width, int height, int window)
{
    return MirroredBoxInto<1>(src, dst, width, height, window);
}
