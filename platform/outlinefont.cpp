/*
 * Finds an installed font, opens its face on first use and turns characters into begin, line and
 * end calls on the font's sink. Draw and Size both go through Prepare, which loads a glyph into
 * the face's slot and sets mScale, and then SendOutline, which has FreeType walk that outline
 * through cWalk. Size runs the same path with a measuring sink in place. Slot, scale, sink
 * pointers and bounds are shared, so one font object serves one Draw or Size at a time.
 */
#include "platform/outlinefont.h"

#include "core/fastwarn.h"
#include "core/localstring.h"
#include "platform/curveflatten.h"
#include "platform/fontengine.h"
#include "platform/fontlist.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The sink of a font nobody has given one: drawing then only gives the advance.
void NULLbegin(CGFont*, double, double) {}
void NULLline(CGFont*, double, double) {}
void NULLend(CGFont*) {}

constexpr double kStartMin = 1000000.0;
constexpr double kStartMax = -1000000.0;

// A name match wins even when id belongs to another font; null comes back only when all three
// lookups miss.
cInstalledFont const* FindFont(char const* name, int id)
{
    if (cInstalledFont const* font = FindInstalledFontByUniqueName(name))
        return font;
    if (cInstalledFont const* font = FindInstalledFontByFullName(name))
        return font;
    return FindInstalledFont(id);
}

} // namespace

// One glyph's outline on its way to the font's sink.
struct cMacOSXFont::cWalk {
    cMacOSXFont* font;
    double s;
    FT_Vector current{0, 0};
    bool newPath = true;
    bool contour = false; // a contour is open
    bool began = false;   // its begin was sent

    // Font units become points at 1000 points, then s and the matrix give output coordinates. With
    // 2048 units to the em, v.x = 1024 becomes 500, and s = 0.012 with the initial matrix makes it
    // 6.
    void Map(FT_Vector const& v, double& x, double& y) const
    {
        x = static_cast<double>(v.x) * font->mUnitsToPoints;
        y = static_cast<double>(v.y) * font->mUnitsToPoints;
        font->CalcMatrix(s, &x, &y);
    }
    // Every segment calls this before its lines, but only the first sends a begin, since newPath
    // stays true until a segment has gone out. A contour of a single point therefore never opens a
    // path in the sink.
    void Begin(FT_Vector const& p)
    {
        if (!newPath)
            return;
        double x, y;
        Map(p, x, y);
        font->begin(font, x, y);
        began = true;
    }
    // A contour that delivered no segment is closed without an end call.
    void Close()
    {
        if (contour && began)
            font->end(font);
        contour = began = false;
        newPath = true;
    }
    static bool Same(FT_Vector const& a, FT_Vector const& b) { return a.x == b.x && a.y == b.y; }
    static void Line(void* context, double x, double y)
    {
        cMacOSXFont* font = static_cast<cWalk*>(context)->font;
        font->line(font, x, y);
    }

    static int MoveTo(FT_Vector const* to, void* user)
    {
        cWalk* walk = static_cast<cWalk*>(user);
        // FreeType reports no contour end, so the next move ends the contour before it.
        walk->Close();
        walk->contour = true;
        walk->current = *to;
        return 0;
    }
    static int LineTo(FT_Vector const* to, void* user)
    {
        cWalk* walk = static_cast<cWalk*>(user);
        // FreeType closes a contour with a line to its start. If the outline is already there, the
        // zero-length line is dropped.
        if (Same(walk->current, *to))
            return 0;
        double qx, qy;
        walk->Map(*to, qx, qy);
        walk->Begin(walk->current);
        walk->font->line(walk->font, qx, qy);
        walk->newPath = false;
        walk->current = *to;
        return 0;
    }
    static int ConicTo(FT_Vector const* control, FT_Vector const* to, void* user)
    {
        cWalk* walk = static_cast<cWalk*>(user);
        if (Same(walk->current, *to))
            return 0;
        double px, py, cx, cy, qx, qy;
        walk->Map(walk->current, px, py);
        walk->Map(*control, cx, cy);
        walk->Map(*to, qx, qy);
        walk->Begin(walk->current);
        // The control points are mapped first, so the flattener works in output coordinates and
        // Line can pass its points on unchanged.
        Bezier2(px, py, cx, cy, qx, qy, &Line, walk);
        walk->newPath = false;
        walk->current = *to;
        return 0;
    }
    static int CubicTo(FT_Vector const* c1, FT_Vector const* c2, FT_Vector const* to, void* user)
    {
        cWalk* walk = static_cast<cWalk*>(user);
        if (Same(walk->current, *to))
            return 0;
        double px, py, ax, ay, bx, by, qx, qy;
        walk->Map(walk->current, px, py);
        walk->Map(*c1, ax, ay);
        walk->Map(*c2, bx, by);
        walk->Map(*to, qx, qy);
        walk->Begin(walk->current);
        Bezier3(px, py, ax, ay, bx, by, qx, qy, &Line, walk);
        walk->newPath = false;
        walk->current = *to;
        return 0;
    }
};

cMacOSXFont::cMacOSXFont(char const* name, int font) : mFontID(font)
{
    std::strncpy(mName, name ? name : "", sizeof mName - 1);
    // strncpy writes no terminator when the name fills the buffer. A longer name is cut to 127
    // bytes, and the lookup below uses the cut name.
    mName[sizeof mName - 1] = 0;
    begin = NULLbegin;
    line = NULLline;
    end = NULLend;
    if (cInstalledFont const* found = FindFont(mName, font)) {
        mFile = found->file;
        mIndex = found->index;
    }
}

FT_FaceRec_* cMacOSXFont::Face() const
{
    // Lets const getters open the face lazily and makes concurrent first callers wait. An open
    // that gives null is not tried again.
    std::call_once(mOpened, [this] {
        if (!mFile.empty())
            mFace = OpenFontFace(mFile.c_str(), mIndex);
        // A face without scalable outlines can report 0 units per em, which cannot be a divisor.
        // It is dropped, and the font then acts as one without a face.
        if (mFace && mFace->units_per_EM == 0) {
            CloseFontFace(mFace);
            mFace = nullptr;
        }
        if (mFace) {
            double const em = mFace->units_per_EM;
            mUnitsToPoints = 1000.0 / em;
            mAscent = mFace->ascender / em;
            mDescent = mFace->descender / em;
        }
    });
    return mFace;
}

double cMacOSXFont::AscentFraction() const
{
    Face();
    return mAscent;
}

double cMacOSXFont::DescentFraction() const
{
    Face();
    return mDescent;
}

cMacOSXFont::~cMacOSXFont()
{
    CloseFontFace(mFace);
}

// The minus signs cancel those in CalcMatrix, so x becomes (a x + c y) s and y becomes (b x + d y)
// s. Until this is called, the initial matrix flips y: (0, 700) at s = 0.01 gives (0, -7).
void cMacOSXFont::SetMatrix(double a, double b, double c, double d)
{
    mM[0] = a;
    mM[1] = b;
    mM[2] = -c;
    mM[3] = -d;
}

void cMacOSXFont::CalcMatrix(double s, double* x, double* y)
{
    double const ox = *x, oy = *y;
    *x = (ox * mM[0] - oy * mM[2]) * s;
    *y = (ox * mM[1] - oy * mM[3]) * s;
}

void cMacOSXFont::Ascent(double size, double* x, double* y)
{
    Face();
    *x = 0.0;
    *y = -mAscent;
    // size goes in undivided, unlike in Draw, because mAscent is a fraction of the em and not
    // points at 1000 points.
    CalcMatrix(size, x, y);
}

void cMacOSXFont::Descent(double size, double* x, double* y)
{
    Face();
    *x = 0.0;
    *y = -mDescent;
    CalcMatrix(size, x, y);
}

bool cMacOSXFont::Prepare(wchar_t c, double size, double& advance)
{
    if (c == L'\t')
        c = L' ';
    mScale = size / 1000.0;
    advance = 0.0;
    if (!Face())
        return false;
    // Going through uint32_t keeps a negative wchar_t from being sign-extended into a wider
    // FT_ULong. Index 0 is the face's missing glyph and counts as not found.
    FT_UInt const glyph = FT_Get_Char_Index(mFace, static_cast<FT_ULong>(static_cast<uint32_t>(c)));
    if (glyph == 0)
        return false;
    if (FT_Load_Glyph(mFace, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    advance = static_cast<double>(mFace->glyph->advance.x) * mUnitsToPoints;
    return true;
}

// Needs a successful Prepare just before it: the outline is read from the face's slot, which the
// next load overwrites.
void cMacOSXFont::SendOutline()
{
    FT_GlyphSlot slot = mFace->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return;
    FT_Outline_Funcs funcs{};
    funcs.move_to = &cWalk::MoveTo;
    funcs.line_to = &cWalk::LineTo;
    funcs.conic_to = &cWalk::ConicTo;
    funcs.cubic_to = &cWalk::CubicTo;
    cWalk walk{this, mScale};
    FT_Outline_Decompose(&slot->outline, &funcs, &walk);
    walk.Close();
}

void cMacOSXFont::Draw(wchar_t c, double size, double* ax, double* ay)
{
    double advance;
    bool const has = Prepare(c, size, advance);
    double x = 0.0, y = 0.0;
    if (has) {
        x = advance;
        y = -0.0;
        CalcMatrix(mScale, &x, &y);
    }
    if (ax)
        *ax = x;
    if (ay)
        *ay = y;
    if (has)
        SendOutline();
}

void cMacOSXFont::Size(wchar_t c, double size, double* ox, double* oy, double* ax, double* ay,
                       double* w, double* h)
{
    double advance;
    double bx = 0.0, by = 0.0, bw = 1.0, bh = 1.0, x = 0.0, y = 0.0;
    if (Prepare(c, size, advance)) {
        mMinX = mMinY = kStartMin;
        mMaxX = mMaxY = kStartMax;
        // The caller's sink is set aside while measuring and put back afterwards, so it receives
        // nothing from Size and is ready for the next Draw.
        BeginFunc const ownBegin = begin;
        LineFunc const ownLine = line;
        EndFunc const ownEnd = end;
        begin = BeginMeasure;
        line = LineMeasure;
        end = EndMeasure;
        SendOutline();
        begin = ownBegin;
        line = ownLine;
        end = ownEnd;
        // A blank delivers no points, so the bounds keep their start values and the box stays 1 by
        // 1 at (0, 0); the advance is still computed.
        if (mMinX != kStartMin && mMinY != kStartMin && mMaxX != kStartMax && mMaxY != kStartMax) {
            // Leaves a margin of 1 on each side: bounds from -0.5 to 6.5 give origin 1.5 and width
            // 9, which puts the leftmost point at 1.
            bx = 1.0 - mMinX;
            by = 1.0 - mMinY;
            bw = mMaxX - mMinX + 2.0;
            bh = mMaxY - mMinY + 2.0;
        }
        x = advance;
        y = -0.0;
        CalcMatrix(mScale, &x, &y);
    }
    if (ox)
        *ox = bx;
    if (oy)
        *oy = by;
    if (ax)
        *ax = x;
    if (ay)
        *ay = y;
    if (w)
        *w = bw;
    if (h)
        *h = bh;
}

void cMacOSXFont::Kerning(wchar_t, wchar_t, double, double* kx, double* ky)
{
    if (kx)
        *kx = 0.0;
    if (ky)
        *ky = 0.0;
}

void cMacOSXFont::DrawGlyph(int glyph, double size, double* ax, double* ay)
{
    Draw(static_cast<wchar_t>(glyph), size, ax, ay);
}

void cMacOSXFont::SizeGlyph(int glyph, double size, double* ox, double* oy, double* ax,
                            double* ay, double* w, double* h)
{
    Size(static_cast<wchar_t>(glyph), size, ox, oy, ax, ay, w, h);
}

void cMacOSXFont::KerningGlyph(int first, int second, double size, double* kx, double* ky)
{
    Kerning(static_cast<wchar_t>(first), static_cast<wchar_t>(second), size, kx, ky);
}

cArray<cPoint2D>* cMacOSXFont::Positions(cArray<int> const&, double)
{
    return new cArray<cPoint2D>;
}

void cMacOSXFont::BeginMeasure(CGFont* font, double x, double y)
{
    LineMeasure(font, x, y);
}

void cMacOSXFont::LineMeasure(CGFont* font, double x, double y)
{
    cMacOSXFont* self = static_cast<cMacOSXFont*>(font);
    self->mMinX = std::min(self->mMinX, x);
    self->mMaxX = std::max(self->mMaxX, x);
    self->mMinY = std::min(self->mMinY, y);
    self->mMaxY = std::max(self->mMaxY, y);
}

void cMacOSXFont::EndMeasure(CGFont*) {}

CGFont* OpenCGFont(char const* name, int font, unsigned long, unsigned long)
{
    CGFont* made = new (std::nothrow) cMacOSXFont(name, font);
    if (!made)
        FastWarn(GetLocalString(1000));
    return made;
}
