// The row spans of a disc: for each row offset dy in −radius .. radius, the
// largest w with w² + dy² ≤ radius², so that the disc's row dy covers the
// columns −w .. w.
#pragma once

#include <vector>

namespace nBlurSpans {

// Index dy + radius; radius 0 or more.
std::vector<int> DiscHalfWidths(int radius);

} // namespace nBlurSpans
