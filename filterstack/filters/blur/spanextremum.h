// Per-byte maximum or minimum over a shape of centred row spans (a disc, an
// ellipse): the result at (x, y) takes, from each source row y + dy inside the
// image, the bytes of the columns x − w(dy) .. x + w(dy) inside the row.
// Each source row is kept as a table of extrema over runs of 1, 2, 4, …
// pixels, so a span costs two reads whatever its length; the tables of the
// rows in reach live in a ring, each row built once when rows are asked in
// increasing order.
#pragma once

#include "raster/blockbuffer.h"

#include <cstdint>
#include <vector>

namespace nBlurSpans {

class cSpanExtremum {
public:
    // plane: byte 0 of pixel (0, 0); rowStride and pixelStride in bytes; the
    // bytes 0 .. channels − 1 of each pixel are taken. halfWidths: index
    // dy + R for dy = −R .. R; a row below 0 is left out.
    cSpanExtremum(bool maximum, std::uint8_t const* plane, long rowStride, int pixelStride, int channels, int width,
                  int height, std::vector<int> const& halfWidths);

    // The ring of tables is taken through the block budget: 0, or its bytes when
    // refused (Row is then not to be asked).
    std::uint64_t Refused() const { return mRing.Empty() ? mRingBytes : 0; }

    // The extrema of row y, width × channels bytes.
    void Row(int y, std::uint8_t* out);

private:
    template <bool Max>
    void RowOf(int y, std::uint8_t* out);
    template <bool Max>
    std::uint8_t const* Tables(int sy);

    bool mMaximum;
    std::uint8_t const* mPlane;
    long mRowStride;
    int mPixelStride;
    int mChannels;
    int mWidth;
    int mHeight;
    int mRadius;
    std::vector<int> mHalfWidths;
    int mLevels = 1;
    int mRingRows = 1;
    long mLevelBytes = 0;           // width × channels
    std::size_t mRingBytes = 0;
    cBlockBuffer mRing; // per slot: mLevels tables
    std::vector<int> mRowOfSlot;
    std::vector<unsigned char> mLog2; // floor(log2(n)) for n = 1 .. width
};

} // namespace nBlurSpans
