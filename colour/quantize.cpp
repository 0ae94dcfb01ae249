/*
 * Reduces images to a palette and one palette index byte per pixel. Quantize counts the pixels
 * into a histogram and, beside it, collects the distinct colours. When these fit they become the
 * palette, otherwise cQuantizer cuts the colour cube into boxes whose means do. Indices then come
 * from a table over the histogram's cells, or from the per-pixel passes, which look colours up in
 * cNearestCache and, behind it, cNearestSearch. A cColourGather sums several images first and
 * feeds the same box splitter. Failure, from lack of memory or a break, comes back as null, false,
 * 0 or -1.
 */
#include "colour/quantize.h"

#include "core/localstring.h"
#include "core/savebreak.h"
#include "core/warn.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace nQuantizer {

// The distinct colours (red, green and blue) of the pixels counted, while
// they are no more than kExactColoursMost: a palette of at least as many
// entries holds them as they are.
class cExactColours {
public:
    // Fills the table with a value above 24 bits, so black, which is 0, can be stored like any
    // other colour.
    cExactColours() { std::fill_n(mSlots, kSlots, kEmpty); }

    // Open addressing with linear probing: start at the hash and step on, wrapping at the end,
    // until the colour or an empty slot turns up. Alpha is shifted out first, so pixels that
    // differ only in alpha count as one colour.
    void Add(Pixel p)
    {
        std::uint32_t const rgb = p >> 8;
        // Runs of equal pixels end here without touching the table, and once the limit is passed
        // each further call costs just this test.
        if (rgb == mLast || mOver)
            return;
        mLast = rgb;
        std::uint32_t i = (rgb * 2654435761u) >> (32 - kSlotBits);
        while (mSlots[i] != kEmpty) {
            if (mSlots[i] == rgb)
                return;
            i = (i + 1) & (kSlots - 1);
        }
        // Reached only for a colour not yet in the table, so a repeat of a known colour cannot set
        // mOver even when the table is at its limit.
        if (mCount == kExactColoursMost) {
            mOver = true;
            return;
        }
        mSlots[i] = rgb;
        ++mCount;
    }
    // The count, or kExactColoursMost + 1 past it.
    int Count() const { return mOver ? kExactColoursMost + 1 : mCount; }
    // The colours, opaque, ascending by red, then green, then blue.
    void Sorted(Pixel* palette) const
    {
        // The slots are in hash order; sorting makes the palette depend on the set of colours and
        // not on where they lie in the table. The buffer must have room for as many entries as are
        // stored.
        int n = 0;
        for (std::uint32_t const rgb : mSlots)
            if (rgb != kEmpty)
                palette[n++] = (rgb << 8) | 0xffu;
        // A stored colour has blue in its highest byte, so comparing the pixels directly would
        // sort by blue first; the key puts red on top.
        auto key = [](Pixel c) { return nPixel::Red(c) << 16 | nPixel::Green(c) << 8 | nPixel::Blue(c); };
        std::sort(palette, palette + n, [&](Pixel a, Pixel b) { return key(a) < key(b); });
    }

private:
    // The hash keeps the top 10 bits of the product, which index 1024 slots. kExactColoursMost
    // must stay below that number: the probe in Add ends only at a match or an empty slot.
    static constexpr int kSlotBits = 10;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;
    static constexpr std::uint32_t kEmpty = 0xffffffffu; // no colour of 24 bits
    std::uint32_t mSlots[kSlots];
    std::uint32_t mLast = kEmpty;
    int mCount = 0;
    bool mOver = false;
};

} // namespace nQuantizer

namespace {

void OutOfMemory()
{
    HWarn(GetLocalString(1000));
}

// A count of 0 is raised to 1, so null means failure alone and not an empty request. The user is
// warned here, so callers just return. Without cleared the memory holds no defined values.
template <class T> T* Alloc(std::size_t count, bool cleared)
{
    if (count == 0)
        count = 1;
    void* p = cleared ? std::calloc(count, sizeof(T)) : std::malloc(count * sizeof(T));
    if (!p)
        OutOfMemory();
    return static_cast<T*>(p);
}

// Pairs with the malloc and calloc of Alloc. No destructor runs, so cOwned suits only types that
// need none; a pointer released to a caller has to go back through std::free.
struct cFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using cOwned = std::unique_ptr<T, cFree>;

// Passes over every pixel poll the break (a pending quit, the user's stop) once
// a slice of this many pixels: a stopped pass fails its call, saying nothing.
constexpr std::size_t kPollSlice = std::size_t(1) << 18;

inline bool Broken(std::size_t i)
{
    // The mask works because the slice is a power of two: the break is polled at pixel 0, 262144,
    // 524288 and so on, and the other pixels pay for one test.
    return (i & (kPollSlice - 1)) == 0 && SaveBreakPending();
}

std::size_t PixelCount(RGBABlock const* image)
{
    // A missing image, missing pixels or an empty side all count as 0 pixels, so loops bounded by
    // this result do not touch the image at all.
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return 0;
    return std::size_t(image->width) * std::size_t(image->height);
}

// Holds one row more than the image: 640 x 480 gives 640 * 481 = 307840 bytes. The bytes are not
// cleared, and the caller owns them.
unsigned char* NewIndexImage(RGBABlock const* image)
{
    std::size_t const width = image && image->width > 0 ? std::size_t(image->width) : 0;
    std::size_t const height = image && image->height > 0 ? std::size_t(image->height) : 0;
    return Alloc<unsigned char>(width * (height + 1), false);
}

// A block of the colour cube in bins, not in 0 ... 255 levels. low is inside the box and high is
// one past it. freq[c] is the box's pixel count projected on channel c, in rows that belong to
// cQuantizer; copying a box therefore copies the pointers and shares the rows.
struct cColorBox {
    double weightedVar = 0;
    float mean[3] = {0, 0, 0};
    std::uint32_t weight = 0;
    std::uint32_t* freq[3] = {nullptr, nullptr, nullptr}; // one count per bin
    int low[3] = {0, 0, 0};
    int high[3] = {0, 0, 0};
};

// One quantisation in progress.
struct cQuantizer {
    // bits and colormax go together: colormax must be 1 << bits, since the first forms cell
    // numbers and the second sizes the rows and bounds the loops. Count, Run and Means are used in
    // that order, unless the histogram and nPixels are filled by hand before Run.
    int bits = 6;
    int colormax = 64;
    std::uint32_t nPixels = 0;
    cOwned<std::uint32_t> histogram;
    cOwned<cColorBox> boxes;
    cOwned<std::uint32_t> counts; // the boxes' projected counts
    cOwned<std::uint32_t> scratch; // the trial cuts' projected counts
    int produced = 0;

    // Red is the highest part, then green, then blue, so the blue bins of one red and green lie
    // side by side. With 6 bits, (1, 2, 3) is 4096 + 128 + 3 = 4227.
    std::size_t Cell(int r, int g, int b) const { return ((std::size_t(r) << bits | unsigned(g)) << bits) | unsigned(b); }

    // Works out the means and the variance from the projected counts, so freq, low, high and
    // weight must be final before the call. Per channel it takes the sum of squares less mean *
    // mean * weight, then divides the total by all pixels, not the box's own: a large box with a
    // modest spread can outrank a tiny, wide one. Counts of 2 at bin 0 and 2 at bin 3 give mean
    // 1.5 and 18 - 9 = 9 before the division.
    void Stats(cColorBox& box) const
    {
        // An empty box gets variance 0, so Run does not choose it for a cut, and its means stay as
        // they were copied from its parent.
        if (box.weight == 0) {
            box.weightedVar = 0;
            return;
        }
        box.weightedVar = 0;
        for (int c = 0; c < 3; ++c) {
            float s1 = 0;
            double s2 = 0;
            for (int j = box.low[c]; j < box.high[c]; ++j) {
                std::uint32_t const n = box.freq[c][j];
                s1 += float(double(j) * n);
                s2 += double(std::uint64_t(j) * std::uint64_t(j)) * double(n);
            }
            box.mean[c] = s1 / float(box.weight);
            box.weightedVar += s2 - double(box.mean[c] * box.mean[c] * float(box.weight));
        }
        box.weightedVar /= double(nPixels);
    }

    // The best cut along channel c (the last bin of the lower half) and the
    // lower half's weight; false when the box is one bin wide there.
    bool FindCut(cColorBox const& box, int c, int* cutOut, std::uint32_t* cutWeightOut) const
    {
        if (box.high[c] - box.low[c] <= 1)
            return false;
        std::uint32_t const* freq = box.freq[c];
        float const mean = box.mean[c];
        // Only cuts from halfway between the low edge and the mean to halfway between the mean and
        // the high edge are tried. For low 0, high 4 and mean 1.5 these are bins 0 to 2.
        int const minIndex = int((float(box.low[c]) + mean) * 0.5f);
        int const maxIndex = int((float(box.high[c]) + mean) * 0.5f);
        int cut = minIndex;
        std::uint32_t cutWeight = box.weight;
        std::uint32_t w = 0;
        for (int i = box.low[c]; i < minIndex; ++i)
            w += freq[i];
        float u = 0, best = -1;
        float const weight = float(box.weight);
        for (int i = minIndex; i <= maxIndex; ++i) {
            w += freq[i];
            // With all the weight already below the cut the upper half would be empty and the
            // division below would be by zero.
            if (w == box.weight)
                break;
            u += float(i) * float(freq[i]) / weight;
            float const d = mean - u;
            float const v = (float(w) / (weight - float(w))) * d * d;
            // Strictly greater, so the lowest of equal cuts stays. Starting from -1 lets the first
            // bin tried win even when its value is 0.
            if (v > best) {
                best = v;
                cut = i;
                cutWeight = w;
            }
        }
        *cutOut = cut;
        *cutWeightOut = cutWeight;
        return true;
    }

    // Splits parent along c at cut into lower (in place of parent) and upper.
    void Split(cColorBox& parent, cColorBox& upper, int c, int cut, std::uint32_t cutWeight)
    {
        // The structure copy overwrites upper's row pointers with the parent's. They are saved and
        // put back, or both halves would write to the same rows.
        std::uint32_t* upperFreq[3] = {upper.freq[0], upper.freq[1], upper.freq[2]};
        upper = parent;
        for (int k = 0; k < 3; ++k) {
            upper.freq[k] = upperFreq[k];
            std::memcpy(upper.freq[k], parent.freq[k], sizeof(std::uint32_t) * std::size_t(colormax));
        }
        // Bin cut goes to the lower half, because high is one past the last bin: a cut at 5 gives
        // low ... 6 and 6 ... high.
        parent.high[c] = cut + 1;
        parent.weight = cutWeight;
        upper.low[c] = cut + 1;
        upper.weight = upper.weight - cutWeight;
        // Only the lower half is read from the histogram. Its counts are built up from zero in the
        // parent's rows and taken off the full copy in upper's rows, which leaves upper's own
        // projection without a second scan.
        for (int k = 0; k < 3; ++k)
            std::fill_n(parent.freq[k], colormax, 0u);
        std::uint32_t const* hist = histogram.get();
        for (int r = parent.low[0]; r < parent.high[0]; ++r)
            for (int g = parent.low[1]; g < parent.high[1]; ++g) {
                std::uint32_t const* row = hist + Cell(r, g, 0);
                for (int b = parent.low[2]; b < parent.high[2]; ++b) {
                    std::uint32_t const n = row[b];
                    if (!n)
                        continue;
                    parent.freq[0][r] += n;
                    parent.freq[1][g] += n;
                    parent.freq[2][b] += n;
                    upper.freq[0][r] -= n;
                    upper.freq[1][g] -= n;
                    upper.freq[2][b] -= n;
                }
            }
        Stats(parent);
        Stats(upper);
    }

    // The histogram of the image's pixels, and their distinct colours while
    // there are few; false when memory runs out or the break stops it.
    bool Count(RGBABlock const* image, nQuantizer::cExactColours& exact)
    {
        std::size_t const cells = std::size_t(1) << (3 * bits);
        histogram.reset(Alloc<std::uint32_t>(cells, true));
        if (!histogram)
            return false;
        std::size_t const n = PixelCount(image);
        // Drops the low bits of each channel: with 6 bits, red 200 falls in bin 200 >> 2 = 50.
        // Whoever looks up a cell later must use the same shift.
        int const shift = 8 - bits;
        std::uint32_t* hist = histogram.get();
        for (std::size_t i = 0; i < n; ++i) {
            if (Broken(i))
                return false;
            Pixel const p = image->pixels[i];
            ++hist[Cell(int(nPixel::Red(p)) >> shift, int(nPixel::Green(p)) >> shift, int(nPixel::Blue(p)) >> shift)];
            exact.Add(p);
        }
        nPixels = std::uint32_t(n);
        return true;
    }

    // Splits the histogram's colours into at most wanted boxes.
    bool Run(int wanted)
    {
        // The boxes come as raw memory and are constructed one by one below. The counts start at
        // zero because box 0 is summed into them.
        boxes.reset(Alloc<cColorBox>(std::size_t(wanted), false));
        counts.reset(Alloc<std::uint32_t>(std::size_t(wanted) * 3 * std::size_t(colormax), true));
        // Three trial channels, two halves each, three projected rows per half.
        scratch.reset(Alloc<std::uint32_t>(3 * 2 * 3 * std::size_t(colormax), false));
        if (!boxes || !counts || !scratch)
            return false;
        for (int i = 0; i < wanted; ++i) {
            new (&boxes.get()[i]) cColorBox();
            // Box i, channel c has its row at (i * 3 + c) * colormax: with 64 bins, box 2 and
            // channel 1 start at 7 * 64 = 448.
            for (int c = 0; c < 3; ++c)
                boxes.get()[i].freq[c] = counts.get() + (std::size_t(i) * 3 + std::size_t(c)) * std::size_t(colormax);
        }
        cColorBox* box = boxes.get();
        std::uint32_t const* hist = histogram.get();
        for (int r = 0; r < colormax; ++r)
            for (int g = 0; g < colormax; ++g) {
                std::uint32_t const* row = hist + Cell(r, g, 0);
                for (int b = 0; b < colormax; ++b)
                    if (std::uint32_t const n = row[b]) {
                        box[0].freq[0][r] += n;
                        box[0].freq[1][g] += n;
                        box[0].freq[2][b] += n;
                    }
            }
        for (int c = 0; c < 3; ++c) {
            box[0].low[c] = 0;
            box[0].high[c] = colormax;
        }
        // The weight must equal the sum of the histogram, since FindCut and Split subtract partial
        // sums from it.
        box[0].weight = nPixels;
        if (nPixels)
            Stats(box[0]);
        produced = 1;
        // Greedy: each round cuts the box with the largest variance share into two, the lower half
        // staying in its place and the upper one going to the next free box. The boxes always fill
        // the whole cube without overlap.
        while (produced < wanted) {
            int pick = -1;
            double most = -1.0;
            for (int i = 0; i < produced; ++i)
                if (box[i].weightedVar > most) {
                    most = box[i].weightedVar;
                    pick = i;
                }
            // When the largest variance is 0 no box has anything left to separate, so the result
            // may hold fewer boxes than wanted; produced tells how many.
            if (pick < 0 || box[pick].weightedVar == 0 || box[pick].weight == 0)
                break;
            float total[3];
            int cut[3] = {0, 0, 0};
            std::uint32_t cutWeight[3] = {0, 0, 0};
            // Each channel's two halves, kept so that the chosen cut is not worked out again.
            cColorBox halves[3][2];
            std::size_t const rows = 3 * std::size_t(colormax);
            bool any = false;
            for (int c = 0; c < 3; ++c) {
                // Infinity keeps a channel that cannot be cut from winning the comparison of the
                // totals below.
                total[c] = std::numeric_limits<float>::infinity();
                if (!FindCut(box[pick], c, &cut[c], &cutWeight[c]))
                    continue;
                any = true;
                // lower shares the rows of the picked box and upper borrows those of the next free
                // box, so the trial works in the real rows. That is why the results are copied to
                // scratch and the picked box's rows are restored before the next channel is tried.
                cColorBox lower = box[pick];
                cColorBox upper = box[produced];
                Split(lower, upper, c, cut[c], cutWeight[c]);
                total[c] = float(lower.weightedVar + upper.weightedVar);
                std::uint32_t* kept = scratch.get() + std::size_t(c) * 2 * rows;
                for (int k = 0; k < 3; ++k) {
                    std::memcpy(kept + std::size_t(k) * std::size_t(colormax), lower.freq[k],
                                sizeof(std::uint32_t) * std::size_t(colormax));
                    std::memcpy(kept + rows + std::size_t(k) * std::size_t(colormax), upper.freq[k],
                                sizeof(std::uint32_t) * std::size_t(colormax));
                }
                halves[c][0] = lower;
                halves[c][1] = upper;
                // The scratch work re-projected the parent's rows: restore them.
                for (int k = 0; k < 3; ++k)
                    for (int j = 0; j < colormax; ++j)
                        lower.freq[k][j] += upper.freq[k][j];
            }
            // The box is one bin wide in each channel, so it cannot be divided.
            if (!any)
                break;
            // The channel that leaves the least variance in its two halves wins; ties go to red,
            // then green. Totals of 0.5, 0.2 and 0.2 pick green.
            int const c = total[0] <= total[1] && total[0] <= total[2] ? 0
                          : total[1] <= total[0] && total[1] <= total[2] ? 1
                                                                         : 2;
            std::uint32_t const* kept = scratch.get() + std::size_t(c) * 2 * rows;
            cColorBox* targets[2] = {&box[pick], &box[produced]};
            for (int half = 0; half < 2; ++half) {
                cColorBox& target = *targets[half];
                // Each target keeps its own row pointers; the kept structure supplies the range,
                // weight and statistics, and scratch the counts.
                std::uint32_t* freq[3] = {target.freq[0], target.freq[1], target.freq[2]};
                target = halves[c][half];
                for (int k = 0; k < 3; ++k) {
                    target.freq[k] = freq[k];
                    std::memcpy(freq[k], kept + std::size_t(half) * rows + std::size_t(k) * std::size_t(colormax),
                                sizeof(std::uint32_t) * std::size_t(colormax));
                }
            }
            ++produced;
        }
        return true;
    }

    // The boxes' means, opaque, into palette.
    void Means(Pixel* palette) const
    {
        // Stretches the bins so that the last one reaches 255. With 64 bins the factor is 255 /
        // 63, so a mean of 32 becomes 129.52 and rounds to 130, while 63 becomes 255.
        double const scale = 255.0 / double(colormax - 1);
        cColorBox const* box = boxes.get();
        for (int i = 0; i < produced; ++i) {
            auto channel = [&](int c) { return unsigned(int(double(box[i].mean[c]) * scale + 0.5)); };
            palette[i] = nPixel::Make(255, channel(0), channel(1), channel(2));
        }
    }
};

} // namespace

// With indexOutput 0 the result is the caller's own palette pointer, which only signals success
// and is not a new block. Otherwise it is an index image that the caller owns. nearestMap matters
// only when a palette had to be made by splitting and dither is off.
void* Quantize(RGBABlock const* image, int colours, int bits, int dither, int nearestMap, Pixel* palette,
               int indexOutput)
{
    // The upper limit lets each box number fit the 16-bit entries of the map below.
    colours = std::clamp(colours, 1, 65535);
    if (bits < 2)
        bits = colours <= 1024 ? 6 : 5;
    // A channel has 8 bits, so more would make the shift in Count negative.
    bits = std::min(bits, 8);
    cQuantizer q;
    q.bits = bits;
    q.colormax = 1 << bits;
    nQuantizer::cExactColours exact;
    if (!q.Count(image, exact))
        return nullptr;
    // Colours no more than the entries are the palette as they are.
    if (int const distinct = exact.Count(); distinct >= 1 && distinct <= colours) {
        // The histogram has done its work; it is freed before the index image is allocated to keep
        // the peak memory down.
        q.histogram.reset();
        exact.Sorted(palette);
        if (!indexOutput)
            return palette;
        cOwned<unsigned char> indices(NewIndexImage(image));
        if (!indices || !DoFloyd(image, indices.get(), distinct, palette, dither))
            return nullptr;
        return indices.release();
    }
    if (!q.Run(colours))
        return nullptr;
    q.Means(palette);
    // Points into q.boxes, so it may not be used once that is reset.
    cColorBox const* box = q.boxes.get();
    if (!indexOutput)
        return palette;
    // The dither pass needs the palette alone, because it looks up colours with errors added,
    // which need not occur in the histogram.
    if (dither) {
        q.histogram.reset();
        q.boxes.reset();
        q.counts.reset();
        cOwned<unsigned char> indices(NewIndexImage(image));
        if (!indices || !DitherImage(image, q.produced, palette, indices.get()))
            return nullptr;
        return indices.release();
    }
    std::size_t const cells = std::size_t(1) << (3 * bits);
    cOwned<std::uint16_t> map(Alloc<std::uint16_t>(cells, true));
    if (!map)
        return nullptr;
    std::uint32_t const* hist = q.histogram.get();
    // Without nearestMap each cell takes the box that contains it. As the boxes cover the cube, no
    // cell is left over, but another box's mean may lie closer.
    if (!nearestMap) {
        for (int i = 0; i < q.produced; ++i)
            for (int r = box[i].low[0]; r < box[i].high[0]; ++r)
                for (int g = box[i].low[1]; g < box[i].high[1]; ++g)
                    for (int b = box[i].low[2]; b < box[i].high[2]; ++b)
                        map.get()[q.Cell(r, g, b)] = std::uint16_t(i);
    } else {
        struct cMean {
            float r, g, b;
            int box;
        };
        cOwned<int> neighbours(Alloc<int>(std::size_t(q.produced), false));
        cOwned<cMean> means(Alloc<cMean>(std::size_t(q.produced), false));
        if (!neighbours || !means)
            return nullptr;
        // Limits the search for box i to means that can win. The radius reaches from its mean to
        // its farthest corner, so each cell has that mean within the radius, and a closer one must
        // lie within the box widened by it. With low 10, high 14 and mean 12 in each channel the
        // radius is sqrt(12), about 3.46, so means from 6.54 to 17.46 are kept.
        for (int i = 0; i < q.produced; ++i) {
            float radius2 = 0;
            for (int c = 0; c < 3; ++c) {
                float const a = float(box[i].low[c]) - box[i].mean[c];
                float const b = float(box[i].high[c]) - box[i].mean[c];
                radius2 += std::max(a * a, b * b);
            }
            float const radius = std::sqrt(radius2);
            int count = 0;
            for (int j = 0; j < q.produced; ++j) {
                bool near = true;
                for (int c = 0; c < 3 && near; ++c)
                    near = box[j].mean[c] >= float(box[i].low[c]) - radius &&
                           box[j].mean[c] <= float(box[i].high[c]) + radius;
                // The box itself is always listed, so the list has at least one entry and each
                // search finds something.
                if (near || j == i)
                    neighbours.get()[count++] = j;
            }
            // The neighbours by their red mean: each search runs outwards from the
            // cell's red and stops on a side once red alone is farther than the best.
            cMean* sorted = means.get();
            for (int k = 0; k < count; ++k) {
                cColorBox const& m = box[neighbours.get()[k]];
                sorted[k] = cMean{m.mean[0], m.mean[1], m.mean[2], neighbours.get()[k]};
            }
            std::sort(sorted, sorted + count,
                      [](cMean const& a, cMean const& b) { return a.r != b.r ? a.r < b.r : a.box < b.box; });
            for (int r = box[i].low[0]; r < box[i].high[0]; ++r) {
                float const fr = float(r);
                // The first neighbour whose red is not below the cell's: the search goes up from
                // it and then down from the one before.
                int const first = int(std::lower_bound(sorted, sorted + count, fr,
                                                       [](cMean const& m, float v) { return m.r < v; }) -
                                      sorted);
                for (int g = box[i].low[1]; g < box[i].high[1]; ++g)
                    for (int b = box[i].low[2]; b < box[i].high[2]; ++b) {
                        std::size_t const cell = q.Cell(r, g, b);
                        // No pixel falls in an empty cell, so the table is not read there and the
                        // search can be skipped.
                        if (!hist[cell])
                            continue;
                        // The smallest distance, the lowest box number among equals.
                        double best = std::numeric_limits<double>::infinity();
                        int which = std::numeric_limits<int>::max();
                        auto consider = [&](cMean const& m, double dr) {
                            double const dg = double(float(g) - m.g);
                            double const db = double(float(b) - m.b);
                            double const d = dr * dr + dg * dg + db * db;
                            if (d < best || (d == best && m.box < which)) {
                                best = d;
                                which = m.box;
                            }
                        };
                        for (int k = first; k < count; ++k) {
                            double const dr = double(fr - sorted[k].r);
                            // Strictly greater: an entry at exactly the best distance may still
                            // win by its lower box number. With best at 4, a red 3 away gives 9
                            // and ends this side, as the reds beyond are at least as far.
                            if (dr * dr > best)
                                break;
                            consider(sorted[k], dr);
                        }
                        for (int k = first - 1; k >= 0; --k) {
                            double const dr = double(fr - sorted[k].r);
                            if (dr * dr > best)
                                break;
                            consider(sorted[k], dr);
                        }
                        map.get()[cell] = std::uint16_t(which);
                    }
            }
        }
    }
    q.histogram.reset();
    q.boxes.reset();
    q.counts.reset();
    cOwned<unsigned char> indices(NewIndexImage(image));
    if (!indices)
        return nullptr;
    std::size_t const n = PixelCount(image);
    int const shift = 8 - bits;
    for (std::size_t i = 0; i < n; ++i) {
        if (Broken(i))
            return nullptr;
        Pixel const p = image->pixels[i];
        // Must form the same cell as Count did, or the pixel would read an entry that was not
        // filled for it.
        std::size_t const cell =
            q.Cell(int(nPixel::Red(p)) >> shift, int(nPixel::Green(p)) >> shift, int(nPixel::Blue(p)) >> shift);
        indices.get()[i] = static_cast<unsigned char>(map.get()[cell] & 0xff);
    }
    return indices.release();
}

// Writes into the caller's palette, which needs room for the colours asked for, and returns that
// same pointer, or null on failure.
Pixel* DoQuantizePalette(RGBABlock const* image, int colours, Pixel* palette)
{
    return static_cast<Pixel*>(Quantize(image, colours, 6, 0, 0, palette, 0));
}

// The block always has 256 entries, owned by the caller; those past the colours produced stay 0.
Pixel* GetQuantizePalette(RGBABlock const* image, int colours)
{
    colours = std::clamp(colours, 2, 256);
    cOwned<Pixel> palette(Alloc<Pixel>(256, true));
    if (!palette || !Quantize(image, colours, 6, 0, 0, palette.get(), 0))
        return nullptr;
    return palette.release();
}

// Both the palette and the index image pass to the caller. When the quantising fails the palette
// is freed with it, so the two are handed over together or not at all.
unsigned char* GetQuantize(RGBABlock const* image, int colours, Pixel** palette, int dither)
{
    colours = std::clamp(colours, 2, 256);
    cOwned<Pixel> entries(Alloc<Pixel>(256, true));
    if (!entries)
        return nullptr;
    auto* indices = static_cast<unsigned char*>(Quantize(image, colours, 6, dither, 1, entries.get(), 1));
    *palette = indices ? entries.release() : nullptr;
    return indices;
}

// The cells are 64 bits wide so that the pixels of many images can be added up; GatheredPalette
// brings them down to the 32 bits the splitter works with.
struct cColourGather {
    // The counts of a histogram at the palettes' precision.
    static constexpr int kBits = 6;
    std::unique_ptr<std::uint64_t, void (*)(void*)> cells{nullptr, std::free};
    std::uint64_t total = 0;
    nQuantizer::cExactColours exact;
};

cColourGather* NewColourGather()
{
    auto* gather = new (std::nothrow) cColourGather;
    if (!gather)
        OutOfMemory();
    return gather;
}

void FreeColourGather(cColourGather* gather)
{
    delete gather;
}

// May be called once per image: cells, total and distinct colours go on adding up. The cells are
// allocated by the first call and reused after that.
bool GatherColours(cColourGather* gather, RGBABlock const* image)
{
    if (!gather)
        return false;
    std::size_t const n = PixelCount(image);
    if (!gather->cells) {
        gather->cells.reset(Alloc<std::uint64_t>(std::size_t(1) << (3 * cColourGather::kBits), true));
        if (!gather->cells)
            return false;
    }
    constexpr int shift = 8 - cColourGather::kBits;
    std::uint64_t* cells = gather->cells.get();
    for (std::size_t i = 0; i < n; ++i) {
        if (Broken(i))
            return false;
        Pixel const p = image->pixels[i];
        // The shifts 12 and 6 are twice kBits and kBits, the same layout as cQuantizer::Cell.
        // GatheredPalette copies the cells across by position, so the two must stay alike.
        ++cells[(std::size_t(nPixel::Red(p) >> shift) << 12) | (std::size_t(nPixel::Green(p) >> shift) << 6) |
                std::size_t(nPixel::Blue(p) >> shift)];
        gather->exact.Add(p);
    }
    // Added only after the whole image has been counted, so a stopped pass leaves the total as it
    // was.
    gather->total += n;
    return true;
}

int GatheredColourCount(cColourGather const* gather)
{
    return gather ? gather->exact.Count() : 0;
}

// Returns null until some pixel has been gathered. The gather is only read, so it can go on
// collecting afterwards or give another palette of a different size.
Pixel* GatheredPalette(cColourGather const* gather, int colours)
{
    if (!gather || !gather->cells || gather->total == 0)
        return nullptr;
    colours = std::clamp(colours, 1, 256);
    cOwned<Pixel> palette(Alloc<Pixel>(256, true));
    if (!palette)
        return nullptr;
    if (gather->exact.Count() <= colours) {
        gather->exact.Sorted(palette.get());
        return palette.release();
    }
    // The counts as the box splitting takes them: in proportion, within 32 bits,
    // no colour dropped.
    cQuantizer q;
    q.bits = cColourGather::kBits;
    q.colormax = 1 << q.bits;
    std::size_t const cells = std::size_t(1) << (3 * q.bits);
    q.histogram.reset(Alloc<std::uint32_t>(cells, false));
    if (!q.histogram)
        return nullptr;
    constexpr std::uint64_t kMost = std::uint64_t(1) << 31;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        std::uint64_t c = gather->cells.get()[i];
        // Counts are scaled only when the total is above 2^31. With a total of 2^33 a count of 8
        // becomes 2, and a count of 1 would become 0 but is raised to 1. The raising adds at most
        // one per cell, 262144 in all, so the sum still fits 32 bits.
        if (c && gather->total > kMost)
            c = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(double(c) * double(kMost) / double(gather->total)));
        q.histogram.get()[i] = std::uint32_t(c);
        sum += c;
    }
    // The sum of the scaled counts and not the gathered total: Run takes it as the weight of the
    // first box, which must match the histogram.
    q.nPixels = std::uint32_t(std::min<std::uint64_t>(sum, 0xffffffffu));
    if (!q.Run(colours))
        return nullptr;
    q.Means(palette.get());
    return palette.release();
}

namespace {

// The nearest palette entry of a colour: the lowest index of the smallest
// squared distance. Colour space is cut into 16 x 16 x 16 blocks; the first
// search in a block lists, in index order, the entries that can be nearest to
// any colour of it (their least distance to the block is at most the smallest
// greatest distance of any entry), and every search there runs over that list.
class cNearestSearch {
public:
    // -1 marks a block whose list has not been made yet.
    cNearestSearch() { std::fill_n(mList, kBlocks, -1); }

    // Keeps the pointer and not a copy, so the palette must outlive the searches. Lists already
    // made are not dropped, so this belongs before the first Find. The upper limit keeps each
    // index within the pool's 16 bits.
    void Build(int count, Pixel const* palette)
    {
        mCount = std::clamp(count, 0, 65536);
        mPalette = palette;
    }

    // -1 when memory runs out (after the warning).
    int Find(int r, int g, int b)
    {
        if (mCount < 1)
            return 0;
        // The upper 4 bits of each channel: (200, 100, 50) gives 12, 6 and 3, block 3072 + 96 + 3
        // = 3171.
        int const block = (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
        if (mList[block] < 0 && !List(block))
            return -1;
        // Taken after List, which may move the pool as it grows. For the same reason mList holds
        // offsets and not pointers.
        std::uint16_t const* list = mPool.data() + mList[block];
        int const n = mLength[block];
        int best = std::numeric_limits<int>::max(), bestIndex = 0;
        for (int i = 0; i < n; ++i) {
            Pixel const e = mPalette[list[i]];
            int const dr = r - int(nPixel::Red(e)), dg = g - int(nPixel::Green(e)), db = b - int(nPixel::Blue(e));
            int const d = dr * dr + dg * dg + db * db;
            // The list is in index order, so a strict comparison keeps the lowest index among
            // equals, and an exact hit can stop at once.
            if (d < best) {
                best = d;
                bestIndex = list[i];
                if (d == 0)
                    break;
            }
        }
        return bestIndex;
    }

private:
    static constexpr int kBlocks = 16 * 16 * 16;

    bool List(int block)
    {
        // The lowest corner of the block; it spans 16 levels per channel, low to low + 15.
        int const low[3] = {(block >> 8) << 4, ((block >> 4) & 15) << 4, (block & 15) << 4};
        auto channels = [&](int k, int c[3]) {
            Pixel const e = mPalette[k];
            c[0] = int(nPixel::Red(e));
            c[1] = int(nPixel::Green(e));
            c[2] = int(nPixel::Blue(e));
        };
        int smallestFar = std::numeric_limits<int>::max();
        for (int k = 0; k < mCount; ++k) {
            int c[3];
            channels(k, c);
            int far = 0;
            for (int i = 0; i < 3; ++i) {
                // The two differences add up to 15, so the larger is at least 8 and is the
                // distance to the farther side, wherever the entry lies.
                int const d = std::max(c[i] - low[i], low[i] + 15 - c[i]);
                far += d * d;
            }
            smallestFar = std::min(smallestFar, far);
        }
        try {
            mList[block] = int(mPool.size());
            for (int k = 0; k < mCount; ++k) {
                int c[3];
                channels(k, c);
                int near = 0;
                for (int i = 0; i < 3; ++i) {
                    int const d = c[i] < low[i] ? low[i] - c[i] : c[i] > low[i] + 15 ? c[i] - low[i] - 15 : 0;
                    near += d * d;
                }
                // An entry whose least distance is above smallestFar is beaten everywhere in the
                // block. Counting one channel for a block of 16 ... 31: an entry at 20 has its far
                // side 11 away, 121; one at 40 is at least 9 away, 81, and stays; one at 50 is 19
                // away, 361, and goes.
                if (near <= smallestFar)
                    mPool.push_back(std::uint16_t(k));
            }
        } catch (std::bad_alloc const&) {
            // Back to unlisted, so that a later search tries again and does not read a half-made
            // list.
            mList[block] = -1;
            OutOfMemory();
            return false;
        }
        mLength[block] = int(mPool.size()) - mList[block];
        return true;
    }

    int mCount = 0;
    Pixel const* mPalette = nullptr;
    std::vector<std::uint16_t> mPool;
    int mList[kBlocks];
    int mLength[kBlocks] = {};
};

// The nearest entries found: a palette's own colours get their own entry (the
// lowest index of equals); the other colours of a 4 x 4 x 4 cell share the
// entry found for the first of them that was searched.
class cNearestCache {
public:
    // 64 x 64 x 64 cells, the upper 6 bits of each channel.
    static constexpr std::size_t kCells = std::size_t(1) << 18;

    // False when memory runs out (after the warning).
    bool Make(int count, Pixel const* palette)
    {
        mCount = std::clamp(count, 0, 65536);
        mBlocks.reset(new (std::nothrow) cNearestSearch());
        // A cell holds -1 while nothing is known, a value from 0 up for a shared entry, and -2 or
        // less for a place in mHeld.
        mCells.reset(Alloc<std::int16_t>(kCells, false));
        if (!mBlocks || !mCells) {
            if (!mBlocks)
                OutOfMemory();
            return false;
        }
        mBlocks->Build(mCount, palette);
        std::fill_n(mCells.get(), kCells, std::int16_t(-1));
        // A power of two, as Hash and the probes wrap with a mask, and at least twice the entries,
        // so that a probe always meets an empty slot. 300 entries give 1024 slots.
        std::size_t slots = 512;
        while (slots < 2 * std::size_t(mCount))
            slots *= 2;
        try {
            mOwn.assign(slots, kNone);
            // Reserved here, inside the try, so that the push_back calls in the loop below do not
            // allocate.
            mHeld.reserve(std::size_t(std::min(mCount, 32767)));
        } catch (std::bad_alloc const&) {
            OutOfMemory();
            return false;
        }
        // Kept from the last entry to the first: the lowest index of equals stays.
        for (int k = mCount - 1; k >= 0 && mHeld.size() < 32767; --k) {
            std::uint32_t const rgb = palette[k] >> 8;
            std::size_t at = Hash(rgb);
            while (mOwn[at] != kNone && (mOwn[at] & 0xffffffu) != rgb)
                at = (at + 1) & (mOwn.size() - 1);
            // The colour sits in the lower 24 bits and the index above. An equal colour met later
            // in the loop has a lower index and overwrites the slot.
            mOwn[at] = std::uint64_t(rgb) | std::uint64_t(k) << 24;
            std::int16_t& cell = mCells.get()[Cell(int(rgb & 0xff), int((rgb >> 8) & 0xff), int(rgb >> 16))];
            if (cell == -1) {
                cell = std::int16_t(-2 - int(mHeld.size()));
                mHeld.push_back(-1);
            }
        }
        return true;
    }
    // The entry of a colour (red, green and blue as in a Pixel's upper 24
    // bits); -1 when memory runs out (after the warning).
    int Find(std::uint32_t rgb)
    {
        // (r >> 2) << 12 | (g >> 2) << 6 | (b >> 2) straight from the colour.
        std::size_t const key = ((rgb << 10) & 0x3f000u) | ((rgb >> 4) & 0xfc0u) | (rgb >> 18);
        int const cell = mCells.get()[key];
        return cell >= 0 ? cell : Search(rgb, key);
    }

private:
    // The slower path, taken for a cell without a shared entry and for each colour of a cell that
    // holds palette colours.
    [[gnu::noinline]] int Search(std::uint32_t rgb, std::size_t key)
    {
        if (mCount < 1)
            return 0;
        // A cell that holds palette colours answers them with their own
        // entries, and keeps its shared entry aside for the other colours.
        std::int16_t* shared = &mCells.get()[key];
        // Without this step a palette colour could be answered with the entry of a neighbour in
        // its cell.
        if (*shared < -1) {
            for (std::size_t at = Hash(rgb); mOwn[at] != kNone; at = (at + 1) & (mOwn.size() - 1))
                if ((mOwn[at] & 0xffffffu) == rgb)
                    return int((mOwn[at] >> 24) & 0xff);
            // From here on shared points into mHeld, which does not grow after Make, so the
            // pointer stays valid.
            shared = &mHeld[std::size_t(-2 - *shared)];
            if (*shared >= 0)
                return *shared;
        }
        int const found = mBlocks->Find(int(rgb & 0xff), int((rgb >> 8) & 0xff), int(rgb >> 16));
        // Nothing is stored on failure, so the cell does not remember a wrong entry.
        if (found < 0)
            return -1;
        *shared = std::int16_t(found & 0xff);
        return found & 0xff;
    }

    // A stored value uses at most 40 bits, so it cannot equal this one.
    static constexpr std::uint64_t kNone = ~std::uint64_t(0);
    static std::size_t Cell(int r, int g, int b)
    {
        return std::size_t(r >> 2) << 12 | std::size_t(g >> 2) << 6 | std::size_t(b >> 2);
    }
    std::size_t Hash(std::uint32_t rgb) const { return std::size_t(rgb * 2654435761u) & (mOwn.size() - 1); }

    std::unique_ptr<cNearestSearch> mBlocks;
    cOwned<std::int16_t> mCells;
    std::vector<std::uint64_t> mOwn; // colour | index << 24
    // The shared entries of the cells that hold palette colours (-1: none yet);
    // such a cell's own value is -2 - its place here.
    std::vector<std::int16_t> mHeld;
    int mCount = 0;
};

} // namespace

// Returns 1 when done, also for an empty image, whose indices are left untouched. Returns 0 when
// memory runs out or the break stops it, and then the indices may be partly written.
int NoDitherImage(RGBABlock const* image, int count, Pixel const* palette, unsigned char* indices)
{
    cNearestCache nearest;
    if (!nearest.Make(count, palette))
        return 0;
    std::size_t const n = PixelCount(image);
    Pixel const* pixels = n ? image->pixels : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        if (Broken(i))
            return 0;
        int const entry = nearest.Find(pixels[i] >> 8);
        if (entry < 0)
            return 0;
        indices[i] = static_cast<unsigned char>(entry);
    }
    return 1;
}

// Error diffusion over rows that run in alternate directions, in fixed point with 14 bits of
// fraction. Two rows are held, the current one and the next, each as pixel values plus the errors
// received so far. The return values are those of NoDitherImage.
int DitherImage(RGBABlock const* image, int count, Pixel const* palette, unsigned char* indices)
{
    constexpr int kOne = 16384;
    constexpr int kMax = 255 * kOne;
    cNearestCache nearest;
    if (!nearest.Make(count, palette))
        return 0;
    if (PixelCount(image) == 0)
        return 1;
    int const width = image->width, height = image->height;
    // One spare cell at each end of a row takes the errors that fall outside the image, so the
    // edges need no special case; the spare cells are not read.
    std::size_t const rowCells = std::size_t(width) + 2;
    cOwned<int> errors(Alloc<int>(rowCells * 3 * 2, true));
    if (!errors)
        return 0;
    int* rows[2] = {errors.get(), errors.get() + rowCells * 3};
    auto load = [&](int* row, int y) {
        Pixel const* src = image->pixels + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            int* cell = row + (std::size_t(x) + 1) * 3;
            cell[0] = int(nPixel::Red(src[x])) * kOne;
            cell[1] = int(nPixel::Green(src[x])) * kOne;
            cell[2] = int(nPixel::Blue(src[x])) * kOne;
        }
    };
    load(rows[0], 0);
    for (int y = 0; y < height; ++y) {
        if (SaveBreakPending())
            return 0;
        int* cur = rows[y & 1];
        int* next = rows[(y + 1) & 1];
        // The next row must be loaded before the current one is worked on: load assigns the values
        // and would wipe out errors already passed down.
        if (y < height - 1)
            load(next, y + 1);
        // Even rows run left to right and odd ones right to left; ahead and behind below follow d.
        int const d = (y & 1) ? -1 : 1;
        int x = d > 0 ? 0 : width - 1;
        unsigned char* out = indices + std::size_t(y) * std::size_t(width);
        for (int k = 0; k < width; ++k, x += d) {
            int* cell = cur + (std::size_t(x) + 1) * 3;
            int sum[3], v[3];
            for (int c = 0; c < 3; ++c) {
                // Clamping before the lookup keeps v within 0 ... 255, as the packed colour
                // requires, and keeps errors from piling up beyond what a pixel can show.
                sum[c] = std::clamp(cell[c], 0, kMax);
                // Rounds to the nearest level, an exact half going down: 100.5 is 100 * 16384 +
                // 8192, and adding 8191 stays just short of 101.
                v[c] = (sum[c] + 8191) >> 14;
            }
            int const entry = nearest.Find(std::uint32_t(v[0]) | std::uint32_t(v[1]) << 8 | std::uint32_t(v[2]) << 16);
            if (entry < 0)
                return 0;
            int const index = entry;
            out[x] = static_cast<unsigned char>(index);
            Pixel const e = count > 0 ? palette[index] : Pixel(0);
            int const chosen[3] = {int(nPixel::Red(e)), int(nPixel::Green(e)), int(nPixel::Blue(e))};
            // At the left edge x + d or x - d is -1; as an unsigned number it wraps, and adding 1
            // brings it to 0, the spare cell.
            int* ahead = cur + (std::size_t(x + d) + 1) * 3;
            int* behindBelow = next + (std::size_t(x - d) + 1) * 3;
            int* below = next + (std::size_t(x) + 1) * 3;
            int* aheadBelow = next + (std::size_t(x + d) + 1) * 3;
            for (int c = 0; c < 3; ++c) {
                // Measured from the unrounded sum, so the fraction lost in v is passed on as well.
                int const err = sum[c] - chosen[c] * kOne;
                // Shares of 7, 3, 5 and about 1 sixteenth: an error of 1600 gives 700, 300, 500
                // and 1600 - 1500 = 100.
                ahead[c] += (7 * err) >> 4;
                behindBelow[c] += (3 * err) >> 4;
                below[c] += (5 * err) >> 4;
                aheadBelow[c] += err - ((15 * err) >> 4);
            }
        }
    }
    return 1;
}

int DoFloyd(RGBABlock const* image, unsigned char* indices, int count, Pixel const* palette, int dither)
{
    return dither ? DitherImage(image, count, palette, indices) : NoDitherImage(image, count, palette, indices);
}

// Maps an image to a palette that already exists. The caller owns the index image; on failure it
// is freed here and null is returned.
unsigned char* FastFloyd(RGBABlock const* image, int count, Pixel const* palette, int dither)
{
    cOwned<unsigned char> indices(NewIndexImage(image));
    if (!indices || !DoFloyd(image, indices.get(), count, palette, dither))
        return nullptr;
    return indices.release();
}
