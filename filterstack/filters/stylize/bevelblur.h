// The bevel's blur of its distance map: the mean over a disc of the softness
// as radius (rows scaled by the pixel aspect), with the map's edge entries
// repeated beyond its sides. The disc is held as one span of columns a row.
#pragma once

#include <cstdint>
#include <vector>

namespace nFilterStack::nBevel {

class cDiscBlur {
public:
    using cCoord = std::int32_t;

    cDiscBlur() = default;
    // No disc (count 0) unless softness is above 0; aspect above 0.
    cDiscBlur(float softness, float aspect);

    // The entries the disc covers.
    int Count() const { return mCount; }
    int Rows() const { return int(mSpans.size()); }
    int Columns() const { return mColumns; }
    // Row j's first column (of 0 .. Columns() - 1) and number of columns.
    int SpanStart(int j) const { return mSpans[std::size_t(j)].start; }
    int SpanLength(int j) const { return mSpans[std::size_t(j)].length; }

    // Row y of the blur of from (w x h entries from 0 to 65536) into to; steps
    // is scratch of w entries. Without a disc the row is copied.
    void Row(int y, cCoord const* from, int w, int h, cCoord* to, cCoord* steps) const;

private:
    struct cSpan {
        int length;
        int start;
    };
    std::vector<cSpan> mSpans;
    int mColumns = 0, mCount = 0;
};

} // namespace nFilterStack::nBevel
