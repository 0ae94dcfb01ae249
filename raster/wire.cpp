/*
 * Turns a tapered stroke into pixel rows of 8-bit coverage. BuildShape describes the outline as
 * pieces that give x for a y, Rasterise cuts each pixel row into bands at the ends of those
 * pieces, and SegWindow adds each band's trapezoid to a row buffer, which then goes to the
 * callback. The public functions differ in how they set the radii, whose buffer they use and
 * whether spans are cut to the block. The buffer is cleared and reused for the next row, so a
 * callback must use the coverage before it returns.
 */
#include "raster/wire.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "raster/rgbablock.h"

namespace {

// Indexes of the row buffer that may be written.
struct Window {
    long lo, hi;
};

inline void Add(unsigned char* row, const Window& w, long i, long delta)
{
    if (i < w.lo || i > w.hi)
        return;
    const long v = long(row[i]) + delta;
    row[i] = (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Adds (v * 255) >> 16 to each pixel strictly between p0 and p1, v changing by dv per pixel.
inline void AddRun(unsigned char* row, const Window& w, long p0, long p1, long v, long dv)
{
    const long first = std::max(p0 + 1, w.lo);
    const long last = std::min(p1 - 1, w.hi);
    // v belongs to pixel p0 + 1, so it is advanced over the pixels the window cuts off: with p0 =
    // -4 and lo = 0, by three steps.
    v += (first - (p0 + 1)) * dv;
    for (long i = first; i <= last; ++i, v += dv)
        Add(row, w, i, (v * 255) >> 16);
}

// The shift rounds down, so -1 lies in pixel -1 with fraction 65535, and both helpers agree left
// of 0 too.
inline long Pix(long x) { return x >> 16; }
inline long Frac(long x) { return x & 65535; }

// seg with writes limited to a window; the sums inside the window are those of seg.
void SegWindow(unsigned char* row, const Window& w, long h, long a, long b, long c, long d)
{
    if (h > 65536)
        h &= 0xffff;
    else if (h < -65536)
        h = -65536;
    long x[4] = {a, b, c, d};
    std::sort(x, x + 4);
    const long x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3];
    if (x0 == x3)
        return;
    const long H = h;
    // Heights and widths drop to 8 fraction bits, so that a product of two is 16.16 again; a full
    // row gives 256.
    const long h8 = (H + 128) >> 8;

    // Rising part.
    if (Pix(x0) == Pix(x1)) {
        Add(row, w, Pix(x0), ((((x1 - x0 + 128) >> 8) * h8 / 2) * 255) >> 16);
    } else {
        // s is the height gained per pixel. The first pixel gets a small triangle, the middle ones
        // their mean height, the last the full height less a triangle. Rising from 0.5 to 2.5 at
        // full height, s is 32768 and the pixels get 15, 127 and 111.
        const long s = long(double(H) * 65536.0 / double(x1 - x0));
        const long s8 = (s + 128) >> 8;
        const long f = (65664 - Frac(x0)) >> 8;
        Add(row, w, Pix(x0), ((((f * s8 / 2 + 128) >> 8) * f) * 255) >> 16);
        AddRun(row, w, Pix(x0), Pix(x1), f * s8 + s / 2, s);
        const long g = (Frac(x1) + 128) >> 8;
        Add(row, w, Pix(x1), ((h8 * g - ((g * g + 128) >> 8) * s8 / 2) * 255) >> 16);
    }

    // Flat part.
    if (Pix(x1) == Pix(x2)) {
        Add(row, w, Pix(x1), ((((x2 - x1 + 128) >> 8) * h8) * 255) >> 16);
    } else {
        Add(row, w, Pix(x1), ((((65664 - Frac(x1)) >> 8) * h8) * 255) >> 16);
        AddRun(row, w, Pix(x1), Pix(x2), H, 0);
        Add(row, w, Pix(x2), ((((Frac(x2) + 128) >> 8) * h8) * 255) >> 16);
    }

    // Falling part.
    if (Pix(x2) == Pix(x3)) {
        Add(row, w, Pix(x2), ((((x3 - x2 + 128) >> 8) * h8 / 2) * 255) >> 16);
    } else {
        // The rising part mirrored: the first pixel loses a triangle from the full height, and the
        // run starts half a step below the height at that pixel's right edge.
        const long s = long(double(H) * 65536.0 / double(x3 - x2));
        const long s8 = (s + 128) >> 8;
        const long f = (65664 - Frac(x2)) >> 8;
        Add(row, w, Pix(x2), ((h8 * f - ((f * f + 128) >> 8) * s8 / 2) * 255) >> 16);
        AddRun(row, w, Pix(x2), Pix(x3), H - f * s8 - s / 2, -s);
        const long g = (Frac(x3) + 128) >> 8;
        Add(row, w, Pix(x3), ((((g * g + 128) >> 8) * s8 / 2) * 255) >> 16);
    }
}

inline long Fix(double v) { return long(v * 65536.0); }

// One boundary piece of the wire, x as a function of y over [ylo, yhi] (16.16).
struct Piece {
    enum Kind { kLine, kArcLeft, kArcRight } kind;
    double m, k; // lines: x = m * y + k
    long ylo, yhi;
};

// Two tangents, the start and at most three arcs make six pieces, within the eight places; Add
// does not check.
struct Shape {
    Piece pieces[8];
    int count = 0;
    double cx = 0, cy = 0, r = 0; // the end circle, for the arcs
    long ymin = LONG_MAX, ymax = LONG_MIN;

    void Add(Piece::Kind kind, double m, double k, long ya, long yb)
    {
        Piece& p = pieces[count++];
        p.kind = kind;
        p.m = m;
        p.k = k;
        p.ylo = std::min(ya, yb);
        p.yhi = std::max(ya, yb);
        ymin = std::min(ymin, p.ylo);
        ymax = std::max(ymax, p.yhi);
    }

    // A straight piece from (xa, ya) to (xb, yb) on the line x = m * y + k. A line
    // nearly parallel to the rows has no usable m: it runs between its end points.
    void AddLine(double m, double k, bool usable, double xa, double ya, double xb, double yb)
    {
        if (!usable) {
            m = (yb != ya) ? (xb - xa) / (yb - ya) : 0.0;
            k = xa - m * ya;
        }
        Add(Piece::kLine, m, k, Fix(ya), Fix(yb));
    }

    long Eval(const Piece& p, long Y) const
    {
        const double y = double(Y) / 65536.0;
        if (p.kind == Piece::kLine)
            return Fix(p.m * y + p.k);
        const double dy = y - cy;
        double root = r * r - dy * dy;
        root = root > 0 ? std::sqrt(root) : 0.0;
        return Fix(p.kind == Piece::kArcLeft ? cx - root : cx + root);
    }
};

void BuildShape(Shape& sh, double x1, double y1, double r1, double x2, double y2, double r2)
{
    sh.cx = x2;
    sh.cy = y2;
    sh.r = r2;
    const long top = Fix(y2 + r2), bottom = Fix(y2 - r2);
    const double dx = x2 - x1, dy = y2 - y1;
    const double D = dx * dx + dy * dy;
    const double q = D - (r2 - r1) * (r2 - r1);
    // q is the squared length of an outer tangent. Equal end points come here too, which is how
    // FastWireEx draws its dots, and the return keeps a zero D out of the divisions below.
    if (q < 0.0001) {
        // One circle inside the other: the whole end disc.
        sh.Add(Piece::kArcLeft, 0, 0, bottom, top);
        sh.Add(Piece::kArcRight, 0, 0, bottom, top);
        return;
    }
    // c and s include a division by the axis length, so nA and nB are unit normals of the
    // tangents. For centres (0, 0) and (5, 0) with radii 1 and 4, c is -0.12, s is 0.16, and the
    // normals are (-0.6, 0.8) and (-0.6, -0.8).
    const double c = -(r2 - r1) / D;
    const double s = std::sqrt(q) / D;
    const double nAx = dx * c - s * dy, nAy = dy * c + s * dx;
    const double nBx = dx * c + s * dy, nBy = dy * c - s * dx;
    const double a1x = x1 + r1 * nAx, a1y = y1 + r1 * nAy;
    const double b1x = x1 + r1 * nBx, b1y = y1 + r1 * nBy;
    const double a2x = x2 + r2 * nAx, a2y = y2 + r2 * nAy;
    const double b2x = x2 + r2 * nBx, b2y = y2 + r2 * nBy;

    // The outer tangents.
    for (const auto& [nx, ny, ax, ay, bx, by] :
         {std::array<double, 6>{nAx, nAy, a1x, a1y, a2x, a2y}, std::array<double, 6>{nBx, nBy, b1x, b1y, b2x, b2y}}) {
        const bool usable = std::fabs(nx) > 0.0001;
        const double m = usable ? -ny / nx : 0.0;
        const double k = usable ? r1 / nx + x1 - m * y1 : 0.0;
        sh.AddLine(m, k, usable, ax, ay, bx, by);
    }
    // The straight start.
    {
        const bool usable = std::fabs(dx) > 0.0001;
        const double m3 = usable ? -dy / dx : 0.0;
        const double k3 = usable ? a1x - a1y * m3 : 0.0;
        sh.AddLine(m3, k3, usable, a1x, a1y, b1x, b1y);
    }

    // The rounded end: the arc of the end circle from B2 counter-clockwise to A2,
    // split where the circle is highest and lowest when those points lie on it.
    const double len = std::sqrt(D);
    // The cosine of the angle between the axis and either tangent point, clamped because acos
    // gives NaN beyond 1. With the centres and radii above it is -0.6, a sweep of about 254
    // degrees: more than half a circle, as the end is the larger one.
    const double cosTheta = std::clamp(c * len, -1.0, 1.0);
    const double sweep = 2.0 * std::acos(cosTheta);
    const double start = std::atan2(nBy, nBx);
    struct Stop {
        double at;
        long y;
    } stops[4];
    int nStops = 0;
    stops[nStops++] = {0.0, Fix(b2y)};
    auto addExtreme = [&](double angle, double dirY, long y) {
        // The left side is the cosine between the axis and the extreme's direction; below cosTheta
        // the extreme lies off the arc.
        if (dirY * dy / len < cosTheta - 0.0001)
            return;
        double at = std::fmod(angle - start, 2.0 * M_PI);
        if (at < 0)
            at += 2.0 * M_PI;
        // The tolerance lets an extreme fall just outside the sweep. It moves to the nearer end: 0
        // when it came just before the start and wrapped to almost a full turn.
        if (at > sweep)
            at = (at > sweep + (2.0 * M_PI - sweep) / 2.0) ? 0.0 : sweep;
        stops[nStops++] = {at, y};
    };
    addExtreme(M_PI / 2.0, 1.0, top);
    addExtreme(-M_PI / 2.0, -1.0, bottom);
    stops[nStops++] = {sweep, Fix(a2y)};
    for (int i = 1; i < nStops; ++i)
        for (int j = i; j > 0 && stops[j].at < stops[j - 1].at; --j)
            std::swap(stops[j], stops[j - 1]);
    // Between neighbouring stops the arc stays on one side of the centre, so a piece has one x for
    // a y, and the cosine at its middle picks the side.
    for (int i = 0; i + 1 < nStops; ++i) {
        const double mid = start + (stops[i].at + stops[i + 1].at) / 2.0;
        sh.Add(std::cos(mid) < 0 ? Piece::kArcLeft : Piece::kArcRight, 0, 0, stops[i].y, stops[i + 1].y);
    }
}

struct Band {
    // The left boundary at the band's larger and smaller y, then the right boundary likewise; h is
    // the band's height.
    long h, xa, xb, xc, xd;
};

// limit: cut each delivered span to the block and write only that part of the row buffer.
void Rasterise(RGBABlock* block, bool limit, double x1, double y1, double r1, double x2, double y2, double r2,
               WireSpanFn span, unsigned char* rowBuffer, void* user)
{
    if (!span || !rowBuffer)
        return;
    for (double v : {x1, y1, r1, x2, y2, r2})
        if (!std::isfinite(v))
            return;
    if (limit && (!block || block->width < 1))
        return;

    Shape sh;
    BuildShape(sh, x1, y1, r1, x2, y2, r2);
    if (sh.ymax <= sh.ymin)
        return;

    long cuts[16];
    int nCuts = 0;
    for (int i = 0; i < sh.count; ++i) {
        cuts[nCuts++] = sh.pieces[i].ylo;
        cuts[nCuts++] = sh.pieces[i].yhi;
    }
    std::sort(cuts, cuts + nCuts, [](long a, long b) { return a > b; });
    nCuts = int(std::unique(cuts, cuts + nCuts) - cuts);

    // Rows from the one holding the largest y down to the one holding the smallest.
    for (long rowY = Pix(sh.ymax); rowY >= Pix(sh.ymin); --rowY) {
        const long rowLo = rowY * 65536, rowHi = rowLo + 65536;
        long edges[18];
        int nEdges = 0;
        // When ymax lies on a row border, such as 131072, the first row, 2, gets only a band
        // without height and delivers no span.
        edges[nEdges++] = std::min(rowHi, sh.ymax);
        for (int i = 0; i < nCuts; ++i)
            if (cuts[i] > rowLo && cuts[i] < rowHi && cuts[i] < sh.ymax && cuts[i] > sh.ymin)
                edges[nEdges++] = cuts[i];
        edges[nEdges++] = std::max(rowLo, sh.ymin);

        Band bands[17];
        int nBands = 0;
        long xmin = LONG_MAX, xmax = LONG_MIN;
        for (int e = 0; e + 1 < nEdges; ++e) {
            const long yb = edges[e], ya = edges[e + 1];
            if (yb <= ya)
                continue;
            // The two boundary pieces across this band: the leftmost and rightmost at its middle.
            const long mid = ya + (yb - ya) / 2;
            const Piece* left = nullptr;
            const Piece* right = nullptr;
            long leftX = 0, rightX = 0;
            int found = 0;
            for (int i = 0; i < sh.count; ++i) {
                const Piece& p = sh.pieces[i];
                // No cut lies inside a band, so a piece crosses it wholly or not at all.
                if (p.yhi <= p.ylo || p.ylo > ya || p.yhi < yb)
                    continue;
                const long x = sh.Eval(p, mid);
                if (!found || x < leftX) {
                    left = &p;
                    leftX = x;
                }
                if (!found || x > rightX) {
                    right = &p;
                    rightX = x;
                }
                ++found;
            }
            if (found < 2)
                continue;
            Band& b = bands[nBands++];
            b.h = yb - ya;
            // Only the ends are evaluated: an arc counts as a straight line within its band.
            b.xa = sh.Eval(*left, yb);
            b.xb = sh.Eval(*left, ya);
            b.xc = sh.Eval(*right, yb);
            b.xd = sh.Eval(*right, ya);
            xmin = std::min({xmin, b.xa, b.xb, b.xc, b.xd});
            xmax = std::max({xmax, b.xa, b.xb, b.xc, b.xd});
        }
        if (nBands == 0)
            continue;
        long first = Pix(xmin), last = Pix(xmax);
        // With limit set, this also ensures that first is not above last after the cut below, so
        // count is at least 1.
        if (block && (first >= block->width || last < 0))
            continue;
        if (limit) {
            first = std::max(first, 0L);
            last = std::min(last, long(block->width) - 1);
        }
        const long count = last - first + 1;
        std::memset(rowBuffer, 0, std::size_t(count));
        const Window w{0, count - 1};
        // Positions become relative to byte 0 of the buffer: with first = 10, x = 12.5 becomes
        // 2.5. After a cut at the left some are negative, and the window drops them.
        const long shift = first * 65536;
        for (int i = 0; i < nBands; ++i) {
            const Band& b = bands[i];
            SegWindow(rowBuffer, w, b.h, b.xa - shift, b.xb - shift, b.xc - shift, b.xd - shift);
        }
        span(int(first), int(rowY), int(count), rowBuffer, user);
    }
}

// A row buffer on the stack when it is small enough.
class RowBuffer {
public:
    // An object must stay where it was built: mData can point into its own mStack, and a copy
    // would still point into the first object.
    explicit RowBuffer(long size)
    {
        if (size > long(sizeof(mStack))) {
            mHeap.resize(std::size_t(size));
            mData = mHeap.data();
        }
    }
    unsigned char* Data() { return mData; }

private:
    alignas(16) unsigned char mStack[4096];
    std::vector<unsigned char> mHeap;
    unsigned char* mData = mStack;
};

} // namespace

void seg(unsigned char* row, long h, long a, long b, long c, long d)
{
    // The window is open, so row must hold each pixel from the smallest to the largest position. A
    // largest position of exactly 3.0 still reads and writes row[3], adding 0.
    SegWindow(row, Window{LONG_MIN, LONG_MAX}, h, a, b, c, d);
}

void wire(RGBABlock* block, double x1, double y1, double r1, double x2, double y2, double r2, WireSpanFn span,
          unsigned char* rowBuffer, void* user)
{
    Rasterise(block, false, x1, y1, r1, x2, y2, r2, span, rowBuffer, user);
}

void Wire16(RGBABlock* block, double x1, double y1, double r1, double x2, double y2, double r2, WireSpanFn span,
            unsigned char* rowBuffer, void* user)
{
    // Zero and negative radii are raised too; a NaN passes through and is turned away by
    // Rasterise.
    r1 = std::max(r1, 0.6);
    r2 = std::max(r2, 0.6);
    if (rowBuffer) {
        Rasterise(block, false, x1, y1, r1, x2, y2, r2, span, rowBuffer, user);
        return;
    }
    if (!block)
        return;
    // Own buffer of (width + 30) rounded down to 16 bytes: spans are cut to the block to fit it.
    RowBuffer buffer((long(block->width) + 30) & ~15L);
    // The rounding leaves at least width + 15 bytes, 128 for a width of 100, while a cut span has
    // at most width.
    Rasterise(block, true, x1, y1, r1, x2, y2, r2, span, buffer.Data(), user);
}

void FastWireEx(WireSpanFn span, RGBABlock* block, long x1, long y1, int x2, int y2, int r1, int r2, int p1, int p2,
                int startDot, int extra)
{
    (void)extra;
    if (!block)
        return;
    const double R1 = r1 == 0 ? 0.6 : double(r1);
    const double R2 = r2 == 0 ? 0.6 : double(r2);
    double a1, a2;
    // One negative value switches both ends to the second form. With a radius of 4, p = 51 and p =
    // -204 both give 3.2; a positive p beside a negative one gives a negative radius, raised to
    // 0.6 below.
    if (p1 >= 0 && p2 >= 0) {
        a1 = R1 - p1 * R1 / 255.0;
        a2 = R2 - p2 * R2 / 255.0;
    } else {
        a1 = -p1 * R1 / 255.0;
        a2 = -p2 * R2 / 255.0;
    }
    const double A1 = std::max(0.6, a1), A2 = std::max(0.6, a2);
    const double fx1 = double(x1) / 65536.0, fy1 = double(y1) / 65536.0;
    const double fx2 = double(x2) / 65536.0, fy2 = double(y2) / 65536.0;

    // (width + 158) rounded down to 16 bytes, used from byte 68; spans are cut to the block.
    RowBuffer buffer((long(block->width) + 158) & ~15L);
    unsigned char* row = buffer.Data() + 68;

    // Both ends in one pixel give a single dot with the start's radius; A2 is not used.
    if (Pix(x1) == Pix(x2) && Pix(y1) == Pix(y2)) {
        Rasterise(block, true, fx1, fy1, A1, fx1, fy1, A1, span, row, nullptr);
        return;
    }
    // A separate pass, so rows shared by the dot and the stroke reach the callback twice.
    if (startDot)
        Rasterise(block, true, fx1, fy1, A1, fx1, fy1, A1, span, row, nullptr);
    Rasterise(block, true, fx1, fy1, A1, fx2, fy2, A2, span, row, nullptr);
}

void FastWire(WireSpanFn span, RGBABlock* block, long x1, long y1, int x2, int y2, int r1, int r2, int p1, int p2,
              int startDot, int extra)
{
    FastWireEx(span, block, x1, y1, x2, y2, r1, r2, p1, p2, startDot, extra);
}
