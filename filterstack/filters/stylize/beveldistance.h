// The distance map of the bevel: for every pixel, the distance of its centre to
// the nearest edge corner of the alpha shapes over the bevel width, in 1/65536
// (65536 at the width and beyond). An edge corner is the shared corner of a
// 2 x 2 block holding one to three inside pixels (on the last row, of a pair
// holding one); the last column pair is not examined. Vertical distances are
// multiplied by the pixel aspect, and only corners within the rows of the
// 2 ceil(width) square around a pixel count.
//
// The values equal those of stamping that square's kernel at every edge corner
// and keeping the smallest entry, but cost a few steps a pixel whatever the
// width: the rows to the nearest corner of each column (slices of columns
// spread over the processors), then along each row the smallest of the
// columns' parabolas, taken directly within a narrow width and through their
// lower envelope beyond it (rows spread over the processors).
#pragma once

#include <cstdint>

struct RGBABlock;

namespace nFilterStack::nBevel {

// A source pixel counts as inside when its alpha is above 8 or a colour byte is not 0.
bool Inside(std::uint32_t pixel);

// The kernel entry of a squared distance (in float, as the kernel computes it).
std::int32_t KernelValue(float squared, float width);

// Fills map (src's width x height entries) from src's alpha shapes: 0, or the
// bytes of its plane of edges when the block budget refuses them (map unwritten).
std::uint64_t DistanceMap(RGBABlock const* src, float width, float aspect, std::int32_t* map);

} // namespace nFilterStack::nBevel
