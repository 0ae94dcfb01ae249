/*
 * Measures runs of glyphs for the text tool and draws single glyphs into a 16-bit mask.
 * text_MakeCon reads the device-driven factors and passes them to the font matrix; the measuring
 * functions then combine glyph advances with kerning, tracking and spacing. For drawing,
 * cgRasterGlyph has the font send its outline through cgbegin, cgline and cgend into a sink, which
 * collects a bounding box and a polygon, and ThreadcgDrawCharMask adds that polygon's coverage to
 * the mask. The polygon belongs to the calling thread and is reused, so a glyph's coverage must be
 * read before the next is rasterised.
 */
#include "tools/custombrush/glyphlayout.h"

#include "core/polycoverage.h"
#include "platform/cgfont.h"
#include "raster/maskblock.h"
#include "tools/custombrush/texttool.h"
#include "tools/penconnection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr double kGlyphTurn = 6.283185307179586;

// Keeps inclusive pixel indexes: points at 2.3 and 5.9 give 2 to 5. The clamp comes before the
// conversion because a double outside the int range can't be converted.
void GlyphMerge(cgOutlineSink* sink, double x, double y)
{
    // Far-away and non-finite points bound the box at a limit.
    double const fx = std::isnan(x) ? -1.0e9 : std::floor(x), fy = std::isnan(y) ? -1.0e9 : std::floor(y);
    int const ix = static_cast<int>(std::clamp(fx, -1.0e9, 1.0e9));
    int const iy = static_cast<int>(std::clamp(fy, -1.0e9, 1.0e9));
    if (!sink->HasBox) {
        sink->MinX = sink->MaxX = ix;
        sink->MinY = sink->MaxY = iy;
        sink->HasBox = 1;
        return;
    }
    sink->MinX = std::min(sink->MinX, ix);
    sink->MaxX = std::max(sink->MaxX, ix);
    sink->MinY = std::min(sink->MinY, iy);
    sink->MaxY = std::max(sink->MaxY, iy);
}

// Moves a font point to the target and divides its height by the pixel aspect. The box is kept in
// target rows, while the polygon gets rows counted from RowOffset, so it needs to be only as tall
// as the glyph.
void GlyphPoint(CGFont* font, double x, double y, bool first)
{
    cgOutlineSink* sink = static_cast<cgOutlineSink*>(font->user);
    double const X = x + sink->OriginX;
    double const Y = y * sink->ScaleY + sink->OriginY;
    GlyphMerge(sink, X, Y);
    if (!sink->Polygon)
        return;
    if (first)
        sink->Polygon->Begin();
    sink->Polygon->Point(static_cast<float>(X), static_cast<float>(Y - sink->RowOffset));
}

// The calling thread's rasteriser, made for at least rows rows.
nDrawing::cPolygon* GlyphPolygon(int rows)
{
    thread_local std::unique_ptr<nDrawing::cPolygon> polygon;
    // Reuses the polygon while it is tall enough. The old one is released before a taller one is
    // made, so both are never held together, and the minimum of 64 rows spares small glyphs a new
    // allocation. Null means no memory.
    if (!polygon || polygon->Height() < rows) {
        polygon.reset();
        polygon.reset(new (std::nothrow) nDrawing::cPolygon(std::max(rows, 64), 0));
    } else {
        polygon->Clear();
    }
    return polygon.get();
}

void GlyphEmit(Textbrush16Tool* tool, cgOutlineSink* sink, int code)
{
    CGFont* font = tool->GlyphFont;
    font->user = sink;
    font->begin = cgbegin;
    font->line = cgline;
    font->end = cgend;
    double ax = 0.0, ay = 0.0;
    font->DrawGlyph(code, tool->Size, &ax, &ay);
    // The sink is a local of some caller, so the font mustn't keep its address after the glyph is
    // drawn.
    font->user = nullptr;
}

} // namespace

// Builds the glyph matrix from size, width, slant and turn. The rotate factor is added as a
// fraction of a full turn, whereas the other factors multiply their settings. Size factor 1, no
// turn, Italic 20 with factor 1 and no width scaling give (1, 0, 0.2, -1); the -1 turns the font's
// upward y into the mask's downward rows. While a font is pending, only a flag is left and the
// matrix stays unset.
void cgTextMatrix(Textbrush16Tool* tool)
{
    if (tool && tool->FontPending)
        tool->FontMatrixPending = 1;
    if (!tool || tool->FontPending || !tool->GlyphFont)
        return;
    double const s = tool->SizeFactor;
    double theta = -kGlyphTurn * tool->RotateFactor;
    if (tool->RotateOn)
        theta += tool->Rotate / -180.0 * 3.14159265359;
    double const k = tool->ItalicOn ? 0.01 * tool->Italic * tool->ItalicFactor : 0.0;
    double const sn = std::sin(theta), cs = std::cos(theta);
    double const p = k * sn, q = k * cs;
    double const x = tool->XScaleOn ? 0.01 * tool->XScale * tool->XScaleFactor : 1.0;
    tool->GlyphFont->SetMatrix(s * x * cs, s * x * sn, s * (q + sn), s * (p - cs));
}

// Resets the factors first, so options that are off don't keep a value from the previous call. The
// matrix is set last because it uses the factors just read. False means the size factor is 0.01 or
// less.
bool text_MakeCon(Textbrush16Tool* tool, cPointDevice* device)
{
    TextToolResetFactors(tool);
    tool->SizeFactor = GetTConnectionValue(device, tool->ConSize);
    struct {
        int on;
        int code;
        double* factor;
    } const rows[] = {
        {tool->RotateOn, tool->ConRotate, &tool->RotateFactor},
        {tool->TrackOn, tool->ConTrack, &tool->TrackFactor},
        {tool->SpaceOn, tool->ConSpace, &tool->SpaceFactor},
        {tool->XScaleOn, tool->ConXScale, &tool->XScaleFactor},
        {tool->SmoothOn, tool->ConSmooth, &tool->SmoothFactor},
        {tool->ItalicOn, tool->ConItalic, &tool->ItalicFactor},
        {tool->OpacityOn, tool->ConOpacity, &tool->OpacityFactor},
        {tool->OutlineOn, tool->ConOutline, &tool->OutlineFactor},
        {tool->BorderOn, tool->ConBorder, &tool->BorderFactor},
        {tool->GlowOn, tool->ConGlow, &tool->GlowFactor},
    };
    for (auto const& row : rows)
        if (row.on)
            *row.factor = GetTConnectionValue(device, row.code);
    cgTextMatrix(tool);
    return tool->SizeFactor > 0.01;
}

// Gives the plain advance plus spacing, with no kerning, tracking or device factors; cgCharStep
// takes those into account.
double cgCharSize(Textbrush16Tool* tool, int code, double* dx, double* dy)
{
    *dx = *dy = 0.0;
    if (code == 0 || !tool->GlyphFont)
        return 0.0;
    double ox, oy, w, h;
    tool->GlyphFont->SizeGlyph(code, tool->Size, &ox, &oy, dx, dy, &w, &h);
    if (tool->SpaceOn) {
        double sx = 0.01 * tool->Space, sy = 0.0;
        tool->GlyphFont->CalcMatrix(tool->Size, &sx, &sy);
        *dx += sx;
        *dy += sy;
    }
    return std::sqrt(*dx * *dx + *dy * *dy);
}

double cgCharStep(Textbrush16Tool* tool, int code, int next, double* dx, double* dy)
{
    *dx = *dy = 0.0;
    if (code == 0 || !tool->GlyphFont)
        return 0.0;
    CGFont* font = tool->GlyphFont;
    double ox, oy, ax, ay, w, h;
    font->SizeGlyph(code, tool->Size, &ox, &oy, &ax, &ay, &w, &h);
    if (next != 0) {
        double kx = 0.0, ky = 0.0;
        font->KerningGlyph(code, next, tool->Size, &kx, &ky);
        *dx = ax - kx;
        *dy = ay - ky;
    }
    // Tracking scales the kerned advance and spacing is added afterwards, so tracking doesn't
    // stretch the spacing. Advance 20, kerning 2 and Track 150 with factor 1 give 27; a spacing of
    // 3 makes it 30.
    if (tool->TrackOn) {
        double const f = tool->Track * 0.01 * tool->TrackFactor;
        *dx *= f;
        *dy *= f;
    }
    if (tool->SpaceOn) {
        double sx = 0.01 * tool->Space * tool->SpaceFactor, sy = 0.0;
        font->CalcMatrix(tool->Size, &sx, &sy);
        *dx += sx;
        *dy += sy;
    }
    return std::sqrt(*dx * *dx + *dy * *dy);
}

// Sums the advances as a vector, so the length is right for turned text too. Spacing is then added
// as a plain length, once per glyph including the last: 3 glyphs, Space 10, Size 50 and factor 1
// add 15.
double cgTextLen(Textbrush16Tool* tool, cArray<int> const& glyphs)
{
    if (!tool->GlyphFont)
        return 0.0;
    CGFont* font = tool->GlyphFont;
    double X = 0.0, Y = 0.0;
    int const n = glyphs.Count();
    for (int i = 0; i < n; ++i) {
        double ox, oy, ax, ay, w, h, kx = 0.0, ky = 0.0;
        font->SizeGlyph(glyphs[i], tool->Size, &ox, &oy, &ax, &ay, &w, &h);
        font->KerningGlyph(glyphs[i], i + 1 < n ? glyphs[i + 1] : 0, tool->Size, &kx, &ky);
        double f = tool->TrackOn ? tool->Track * tool->TrackFactor * 0.01 : 1.0;
        X += (ax - kx) * f;
        Y += (ay - ky) * f;
    }
    double len = std::sqrt(X * X + Y * Y);
    if (tool->SpaceOn)
        len += n * tool->Space * tool->Size * 0.01 * tool->SpaceFactor;
    return len;
}

// Walks a pen from (0, 0) and joins the glyph boxes met on the way. The box origin is relative to
// that start and isn't rounded; the optional advance is the pen's final place, including the
// spacing after the last glyph. With no font or no glyphs it returns 0 and the outputs are zero.
int cgTextBox(Textbrush16Tool* tool, cArray<int> const& glyphs, int* width, int* height, double* boxX,
              double* boxY, double* advX, double* advY)
{
    *width = *height = 0;
    *boxX = *boxY = 0.0;
    if (advX)
        *advX = 0.0;
    if (advY)
        *advY = 0.0;
    int const n = glyphs.Count();
    if (!tool->GlyphFont || n == 0)
        return 0;
    CGFont* font = tool->GlyphFont;
    double sx = 0.0, sy = 0.0;
    if (tool->SpaceOn) {
        sx = tool->Space / 100.0 * tool->SpaceFactor;
        font->CalcMatrix(tool->Size, &sx, &sy);
    }
    double const f = tool->TrackOn ? tool->Track * tool->TrackFactor / 100.0 : 1.0;
    double px = 0.0, py = 0.0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < n; ++i) {
        double l, t, ax, ay, w, h;
        font->SizeGlyph(glyphs[i], tool->Size, &l, &t, &ax, &ay, &w, &h);
        double const x0 = px - l, y0 = py - t;
        // The first glyph sets the box instead of widening a zero one, which would wrongly pull in
        // the start point.
        if (i == 0) {
            minX = x0;
            minY = y0;
            maxX = x0 + w;
            maxY = y0 + h;
        } else {
            minX = std::min(minX, x0);
            minY = std::min(minY, y0);
            maxX = std::max(maxX, x0 + w);
            maxY = std::max(maxY, y0 + h);
        }
        double kx = 0.0, ky = 0.0;
        if (i + 1 < n)
            font->KerningGlyph(glyphs[i], glyphs[i + 1], tool->Size, &kx, &ky);
        px += (ax - kx) * f + sx;
        py += (ay - ky) * f + sy;
    }
    // Sizes beyond any block read as 0 wide (the caller refuses them).
    double const w = std::ceil(maxX) - std::floor(minX);
    // Rounds outwards on both sides, so partly covered pixels count: edges at -0.4 and 10.2 make
    // 12, not 11.
    double const h = std::ceil(maxY) - std::floor(minY);
    *width = std::isfinite(w) && w < 1.0e9 ? static_cast<int>(w) : 0;
    *height = std::isfinite(h) && h < 1.0e9 ? static_cast<int>(h) : 0;
    *boxX = minX;
    *boxY = minY;
    if (advX)
        *advX = px;
    if (advY)
        *advY = py;
    return 1;
}

void cgbegin(CGFont* font, double x, double y)
{
    GlyphPoint(font, x, y, true);
}

void cgline(CGFont* font, double x, double y)
{
    GlyphPoint(font, x, y, false);
}

void cgend(CGFont* font)
{
    cgOutlineSink* sink = static_cast<cgOutlineSink*>(font->user);
    if (sink->Polygon)
        sink->Polygon->End();
}

// Gives a scratch row that grows and never shrinks, one per thread. It still holds older values,
// and a later call for a longer row may move it.
double* cgCoverageRow(int n)
{
    thread_local std::vector<double> row;
    if (n < 1)
        return nullptr;
    try {
        if (static_cast<int>(row.size()) < n)
            row.resize(n);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
    return row.data();
}

// Takes an inclusive range of rows that must already lie inside the mask; only the columns are
// clipped here. It returns 1 even when nothing could be drawn.
int ThreadcgDrawCharMask(void*, int first, int last, void* data)
{
    cgCoverageJob const* job = static_cast<cgCoverageJob const*>(data);
    cgOutlineSink const* sink = job->Sink;
    MaskBlock* mask = job->Mask;
    int const x0 = std::max(sink->MinX, 0);
    int const x1 = std::min(sink->MaxX, mask->width - 1);
    int const n = x1 - x0 + 1;
    if (n < 1)
        return 1;
    double* cov = cgCoverageRow(n);
    if (!cov)
        return 1;
    for (int y = first; y <= last; ++y) {
        if (!sink->Polygon->ScanLine(y - sink->RowOffset, x0, n, cov, true))
            continue;
        std::uint16_t* row = mask->samples + static_cast<std::size_t>(y) * mask->width + x0;
        for (int i = 0; i < n; ++i) {
            // Coverage is added and stops at full, so overlapping glyphs join without wrapping
            // round: 40000 plus half coverage, 32767, is stored as 65535.
            unsigned const v = row[i] + static_cast<unsigned>(cov[i] * 65535.0);
            row[i] = static_cast<std::uint16_t>(std::min(v, 65535u));
        }
    }
    return 1;
}

// Collects the outline into the sink, with a polygon limited to the rows needed. False means no
// font, an unusable height or aspect, no memory, no outline, or a measured box off the target.
bool cgRasterGlyph(Textbrush16Tool* tool, cgOutlineSink* sink, int code, double x, double y, double aspect,
                   int height)
{
    *sink = cgOutlineSink();
    // Written as a negated test so that a NaN aspect is refused too.
    if (!tool->GlyphFont || height < 1 || !(aspect > 0.0))
        return false;
    sink->OriginX = x;
    sink->OriginY = y;
    sink->ScaleY = 1.0 / aspect;
    // The rows the glyph box covers, from its measure; the outline is
    // measured again and rasterised on its own rows when it reaches beyond.
    double l, t, ax, ay, w, h;
    tool->GlyphFont->SizeGlyph(code, tool->Size, &l, &t, &ax, &ay, &w, &h);
    // Two rows are added above and some below as a margin for rounding. With y 50, t 30, h 40.2,
    // aspect 1 and a target 100 rows high, top is 18 and rows is 46, so rows 18 to 63 are
    // rasterised.
    double const top = std::floor(y - t * sink->ScaleY) - 2.0;
    double const rows = std::ceil(h * sink->ScaleY) + 5.0;
    int first = 0, count = 0;
    bool measured = std::isfinite(top) && std::isfinite(rows) && rows > 0.0;
    if (measured) {
        double const lo = std::max(top, 0.0);
        double const hi = std::min(top + rows, static_cast<double>(height));
        measured = hi > lo;
        first = measured ? static_cast<int>(lo) : 0;
        count = measured ? static_cast<int>(hi - lo) : 0;
        // Nothing of the box falls on the target.
        if (!measured && hi <= lo)
            return false;
    }
    // The first pass uses the measured rows and usually suffices. If the outline reaches visible
    // rows outside them, the second pass repeats it with exactly the rows of its real box. When
    // the measure wasn't finite, the first pass serves mainly to find that box.
    for (int pass = 0; pass < 2; ++pass) {
        sink->HasBox = 0;
        sink->RowOffset = first;
        sink->Polygon = GlyphPolygon(count);
        if (!sink->Polygon)
            return false;
        GlyphEmit(tool, sink, code);
        if (!sink->HasBox)
            return false;
        int const lo = std::max(sink->MinY, 0);
        int const hi = std::min(sink->MaxY, height - 1);
        if (lo >= first && hi < first + count)
            return true;
        if (hi < lo)
            return true; // nothing on the target: the rows are clipped anyway
        first = lo;
        count = hi - lo + 1;
    }
    return true;
}

// True means the glyph had an outline, even if none of it fell on the mask. A glyph with no
// outline, such as a space, gives false.
bool cgDrawGlyphMask(Textbrush16Tool* tool, MaskBlock* mask, int code, double x, double y, double aspect)
{
    cgOutlineSink sink;
    if (!cgRasterGlyph(tool, &sink, code, x, y, aspect, mask->height))
        return false;
    cgCoverageJob job;
    job.Sink = &sink;
    job.Tool = tool;
    job.Mask = mask;
    int const first = std::max(sink.MinY, 0);
    int const last = std::min(sink.MaxY, mask->height - 1);
    // Runs on this thread and finishes before returning, which the job needs since it points at
    // locals and at the thread's own polygon.
    if (first <= last)
        ThreadcgDrawCharMask(nullptr, first, last, &job);
    return true;
}
