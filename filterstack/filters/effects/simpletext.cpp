/*
 * Measures one line of text and fills its outlines over a background box by polygon coverage. The
 * constructor opens the font, compiles the glyphs, sets the transform, measures, and then draws
 * the box and the text, in that order because each step uses the results of those before. While
 * glyphs are drawn, the font calls the static Font_ functions, which find the object through the
 * font's user pointer, move the points by mPen and add edges to mFiller. Composite then blends the
 * coverage into the block.
 */
#include "filterstack/filters/effects/simpletext.h"

#include "core/mbstring.h"
#include "platform/cgfont.h"
#include "platform/fontlist.h"
#include "platform/outlinefont.h"
#include "raster/polyfill.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/fontlist.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The scale of every glyph measure: the matrix alone sizes the text.
constexpr double kGlyphScale = 1.0;

// Rounded v / 255 for products of two bytes: 255 × 255 = 65025 gives exactly 255.
unsigned TextDiv255(unsigned v)
{
    return (v + 128 + ((v + 128) >> 8)) >> 8;
}

// The font to open for a stored name: the name itself when the font list knows
// it, else the installed font fontconfig finds best for it as a family.
std::string OpenableName(std::string const& name)
{
    if (FindFontIDFromFontName(name.c_str()) >= 0)
        return name;
    if (cInstalledFont const* best = BestInstalledFontForFamily(name.c_str()))
        return best->uniqueName;
    // Nothing better is known, so the name is tried as it is; the constructor deals with a failed
    // opening.
    return name;
}

} // namespace

cRenderSimpleText::cRenderSimpleText(RGBABlock* block, cWString const& text, cFontInfo const& font,
                                     double size, cPoint2D position, Pixel textColour, Pixel backColour,
                                     double aspect, bool fixedCell, bool draw)
    : mBlock(block), mPosition(position), mSize(size), mTextColour(textColour), mBackColour(backColour), mFont(font),
      mText(text), mAspect(std::isfinite(aspect) && aspect > 0 ? aspect : 1.0), mFixedCell(fixedCell)
{
    std::string const name = OpenableName(cMBString(font.name, cWString::eUTF8).Chars());
    std::unique_ptr<CGFont> opened(OpenCGFont(name.c_str(), font.id, unsigned(font.charset), unsigned(font.style)));
    // Width and height stay 0 and HadFont stays false.
    if (!opened)
        return;
    mHadFont = true;
    mCGFont = opened.get();
    std::unique_ptr<cArray<int>> glyphs(mCGFont->Compile(mText));
    if (glyphs)
        mGlyphs = *glyphs;
    // Must come before measuring, since the glyph scale is fixed at 1 and the size comes from
    // here.
    mCGFont->SetTransform(mSize, 0, 0, 1, mAspect);
    SimpleTextSize();
    // At size 50 this adds 10 to both extents, which leaves 5 on either side of the text.
    double const margin = mSize / 5;
    mWidth += margin;
    mHeight += margin;
    if (draw && mBlock && mBlock->pixels) {
        double dx = 0, dy = 0;
        mCGFont->Descent(1, &dx, &dy);
        // The text starts half a margin inside the box: with position x 100 and a width of 60 that
        // includes a margin of 10, it starts at 100 - 30 + 5 = 75.
        mStart = cPoint2D(mPosition.x - mWidth / 2 + margin / 2, mPosition.y + dy - margin / 2 - 2);
        // The box goes first, because the text is composited over it.
        DoRenderPolyTextBack();
        DoRenderPolyText();
    }
    // The font is destroyed when the constructor ends, so the borrowed pointer must not outlive
    // it.
    mCGFont = nullptr;
}

void cRenderSimpleText::SimpleTextSize()
{
    double ox, oy, ax, ay, w, h;
    if (mFixedCell) {
        // Only these characters are measured; others in the text get the same cell even if they
        // are wider.
        for (wchar_t const c : std::wstring(L":0123456789")) {
            mCGFont->Size(c, kGlyphScale, &ox, &oy, &ax, &ay, &w, &h);
            mCell.x = std::max(mCell.x, ax);
        }
        mWidth = mText.Length() * mCell.x;
    } else {
        for (int i = 0; i < mGlyphs.Count(); ++i) {
            mCGFont->SizeGlyph(mGlyphs[i], kGlyphScale, &ox, &oy, &ax, &ay, &w, &h);
            double kx = 0, ky = 0;
            // Kerning belongs to a pair, so the last glyph has none.
            if (i + 1 < mGlyphs.Count())
                mCGFont->KerningGlyph(mGlyphs[i], mGlyphs[i + 1], kGlyphScale, &kx, &ky);
            mWidth += ax - kx;
        }
    }
    // The height comes from the font's ascent and descent, not from the glyphs, so it does not
    // change with the text. Magnitudes are added because the two may differ in sign.
    double x = 0, y = 0;
    mCGFont->Ascent(1, &x, &y);
    mHeight += std::fabs(y);
    mCGFont->Descent(1, &x, &y);
    mHeight += std::fabs(y);
}

void cRenderSimpleText::Composite(PolyFill* filler, Pixel colour)
{
    int const w = mBlock->width;
    std::vector<double> coverage(std::size_t(std::max(w, 1)));
    for (int y = 0; y < mBlock->height; ++y) {
        if (!PolyFill::ScanLine(filler, y, 0, w, coverage.data()))
            continue;
        Pixel* row = mBlock->pixels + long(y) * w;
        for (int x = 0; x < w; ++x) {
            auto const c = float(std::clamp(coverage[std::size_t(x)], 0.0, 1.0));
            // k runs from 0 to 256, so that full coverage leaves the colour unchanged after the
            // shift by 8. Coverage 0.5 gives 128, and an alpha of 255 becomes 127.
            auto const k = unsigned(c * 256.0f);
            if (k == 0)
                continue;
            unsigned const sa = (nPixel::Alpha(colour) * k) >> 8;
            // Source-over on premultiplied bytes: 127 over an opaque 255 is 127 + 128 = 255, so an
            // opaque background stays opaque. The minimum stops a sum above 255 from spilling into
            // the neighbouring channel.
            auto over = [&](unsigned s, unsigned d) { return std::min(255u, s + TextDiv255(d * (255 - sa))); };
            Pixel const d = row[x];
            row[x] = nPixel::Make(over(sa, nPixel::Alpha(d)), over((nPixel::Red(colour) * k) >> 8, nPixel::Red(d)),
                                  over((nPixel::Green(colour) * k) >> 8, nPixel::Green(d)),
                                  over((nPixel::Blue(colour) * k) >> 8, nPixel::Blue(d)));
        }
    }
}

void cRenderSimpleText::DoRenderPolyTextBack()
{
    PolyFill* filler = PFNewPolyFill(mBlock->height, 0);
    if (!filler)
        return;
    double const x0 = mPosition.x - mWidth / 2, x1 = mPosition.x + mWidth / 2;
    double const y0 = mPosition.y - mHeight, y1 = mPosition.y;
    // The last argument marks the edge's place in its contour: 1 for the first, 0 for those
    // between, 2 for the one that closes it. The font callbacks use the same marks.
    PolyFill::AddLine(filler, x0, y0, x1, y0, 1);
    PolyFill::AddLine(filler, x1, y0, x1, y1, 0);
    PolyFill::AddLine(filler, x1, y1, x0, y1, 0);
    PolyFill::AddLine(filler, x0, y1, x0, y0, 2);
    Composite(filler, mBackColour);
    PolyFill::Free(filler);
}

void cRenderSimpleText::DoRenderPolyText()
{
    mFiller = PFNewPolyFill(mBlock->height, 0);
    if (!mFiller)
        return;
    // The callbacks need user, mFiller and mPen, so all of them are set before the first
    // DrawGlyph.
    mCGFont->user = this;
    mCGFont->begin = Font_Begin;
    mCGFont->line = Font_Line;
    mCGFont->end = Font_End;
    DoRenderPolyTextEnhanced();
    Composite(mFiller, mTextColour);
    PolyFill::Free(mFiller);
    mFiller = nullptr;
}

void cRenderSimpleText::DoRenderPolyTextEnhanced()
{
    mPen = mStart;
    for (int i = 0; i < mGlyphs.Count(); ++i) {
        double ax = 0, ay = 0, kx = 0, ky = 0;
        mCGFont->DrawGlyph(mGlyphs[i], kGlyphScale, &ax, &ay);
        // A fixed cell replaces the glyph's own advance and leaves kx and ky at 0, so each glyph
        // starts a whole number of cells from mStart.
        if (mFixedCell) {
            ax = mCell.x;
            ay = 0;
        } else if (i + 1 < mGlyphs.Count()) {
            mCGFont->Kerning(wchar_t(mGlyphs[i]), wchar_t(mGlyphs[i + 1]), kGlyphScale, &kx, &ky);
        }
        mPen = cPoint2D(mPen.x + ax - kx, mPen.y + ay - ky);
    }
}

void cRenderSimpleText::Font_Begin(CGFont* font, double x, double y)
{
    auto* self = static_cast<cRenderSimpleText*>(font->user);
    cPoint2D const p(x + self->mPen.x, y + self->mPen.y);
    self->mFirst = p;
    self->mLast = p;
    // The next edge is the first of a new contour; Font_Line clears the mark once it is used.
    self->mContour = 1;
}

void cRenderSimpleText::Font_Line(CGFont* font, double x, double y)
{
    auto* self = static_cast<cRenderSimpleText*>(font->user);
    cPoint2D const p(x + self->mPen.x, y + self->mPen.y);
    PolyFill::AddLine(self->mFiller, self->mLast.x, self->mLast.y, p.x, p.y, self->mContour);
    self->mContour = 0;
    self->mLast = p;
}

void cRenderSimpleText::Font_End(CGFont* font)
{
    auto* self = static_cast<cRenderSimpleText*>(font->user);
    // Closes the contour to its first point, since the filler needs closed outlines.
    PolyFill::AddLine(self->mFiller, self->mLast.x, self->mLast.y, self->mFirst.x, self->mFirst.y, 2);
    self->mContour = 2;
}
