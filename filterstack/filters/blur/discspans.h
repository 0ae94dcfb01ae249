// The row spans of a disc: for each row offset dy in −radius .. radius, the
// largest w with w² + dy² ≤ radius², so that the disc's row dy covers the
// columns −w .. w.
#pragma once

#include <vector>

namespace nBlurSpans {

// Index dy + radius; radius 0 or more.
std::vector<int> DiscHalfWidths(int radius);

// The columns of a row of the given width for spans x − w .. x + w: edge(x)
// for each column whose span leaves the row, inside(first, last) once for the
// columns whose span lies wholly in it (when there are any).
template <class Edge, class Inside>
void SplitSpanColumns(int width, int w, Edge edge, Inside inside)
{
    int const first = w, last = width - 1 - w;
    if (first > last) {
        for (int x = 0; x < width; ++x)
            edge(x);
        return;
    }
    for (int x = 0; x < first; ++x)
        edge(x);
    inside(first, last);
    for (int x = last + 1; x < width; ++x)
        edge(x);
}

} // namespace nBlurSpans
