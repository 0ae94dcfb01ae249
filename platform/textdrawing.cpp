/*
 * Measures wide strings and draws them into pixel blocks from cached character images. Measuring
 * and drawing both take their steps from the advance of MakeCharacterCache, so widths agree with
 * what is drawn. The HText functions take the y of a line, move it down to the baseline and end in
 * TraceStringTransToBlock; those with a background go through TraceStringToBlock, which fills a
 * box first. Clip rectangles include both corners and are cut to the block before a pixel is
 * touched.
 */
#include "platform/textdrawing.h"

#include "core/wstring.h"
#include "platform/interfacefont.h"
#include "raster/byteblock.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

// The names come from strdup, so they must be released with free rather than delete.
struct cFree {
    void operator()(char* p) const { std::free(p); }
};

// Every name set stays valid: callers may hold the pointer they were given.
std::vector<std::unique_ptr<char, cFree>> sgFontNames;
double sgFontSize = 11.0;

constexpr int kLineToBaseline = 8;
constexpr int kBoxBelowBaseline = 6;
// Image bytes from here up leave the pixel as it is.
constexpr int kPaperThreshold = 240;

int Advances(wchar_t const* text, int n)
{
    int width = 0;
    if (!text)
        return 0;
    // Stops at the terminator, so n may be larger than the text.
    for (int i = 0; i < n && text[i]; ++i)
        width += MakeCharacterCache(text[i])->advance;
    return width;
}

// One byte of the pixel moved from the text colour toward the old value by v/256.
inline Pixel BlendByte(Pixel destination, Pixel colour, int v, int shift)
{
    int d = static_cast<int>((destination >> shift) & 0xFF);
    int c = static_cast<int>((colour >> shift) & 0xFF);
    // v 0 gives the text colour itself, and larger values keep more of the old pixel: colour 0
    // over 200 with v 128 gives 100. The difference may be negative: colour 200 over 0 with v 128
    // gives 200 - 100 = 100.
    return static_cast<Pixel>((c + (((d - c) * v) >> 8)) & 0xFF) << shift;
}

// The clip rectangle cut to the block; false when nothing is left.
bool ClipToBlock(RGBABlock const* block, int& x1, int& y1, int& x2, int& y2)
{
    // Changes the caller's corners in place. Cutting an already cut rectangle changes nothing, so
    // nested drawing calls may each do it. The pixel indexing further down relies on this cut for
    // its bounds.
    if (!block || !block->pixels)
        return false;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, block->width - 1);
    y2 = std::min(y2, block->height - 1);
    return x1 <= x2 && y1 <= y2;
}

} // namespace

char const* TextDrawingConfig(char const* name, double size)
{
    // A null name is stored as an empty one. If the copy fails, the answer is null and the earlier
    // name stays current, but the size still changes. Growth of the vector moves only the owning
    // pointers, not the characters, so names handed out earlier stay valid.
    char* copy = ::strdup(name ? name : "");
    if (copy)
        sgFontNames.emplace_back(copy);
    sgFontSize = size;
    return copy;
}

char const* TextDrawingFontName()
{
    return sgFontNames.empty() ? "Arial" : sgFontNames.back().get();
}

double TextDrawingFontSize()
{
    return sgFontSize;
}

int GetStringWidth(wchar_t const* text, int n)
{
    return n < 1 ? 0 : Advances(text, n);
}

int TextLength(wchar_t const* text, int n)
{
    return GetStringWidth(text, n);
}

int TextLength(cWString const& text, int n)
{
    // Limited to the string's own length, so a caret index past the end measures the whole text.
    return GetStringWidth(text.Chars(), std::min(n, text.Length()));
}

int TextCaretPosition(cWString const& text, int n)
{
    return TextLength(text, n);
}

int StringLength(cWString const& text)
{
    return GetStringWidth(text.Chars(), text.Length());
}

int StringLength(wchar_t const* text)
{
    return text ? GetStringWidth(text, static_cast<int>(std::wcslen(text))) : 0;
}

int TraceStringTransToBlock(wchar_t const* text, RGBABlock* block, Pixel colour, int x, int y,
                            int x1, int y1, int x2, int y2)
{
    int const baseline = FontBaseline();
    if (!text || !ClipToBlock(block, x1, y1, x2, y2))
        return 0;
    // Row 0 of every character image lies here, so with y 20 and a baseline of 11 the images start
    // at row 9.
    int const top = y - baseline;
    int pen = x;
    for (wchar_t const* p = text; *p; ++p) {
        cCharactersCache const* record = MakeCharacterCache(*p);
        ByteBlock const* image = record->image;
        // A character without an image, or with one outside the clip, draws nothing but still
        // moves the pen.
        if (image && image->samples) {
            int const px = pen + record->xOffset;
            // The visible part is worked out in image coordinates: with top 9 and y1 12, drawing
            // starts at image row 3. When nothing is visible the last index falls below the first
            // and the loops do not run.
            int const r0 = std::max(0, y1 - top);
            int const r1 = std::min(image->height - 1, y2 - top);
            int const c0 = std::max(0, x1 - px);
            int const c1 = std::min(image->width - 1, x2 - px);
            for (int r = r0; r <= r1; ++r) {
                unsigned char const* src = image->samples + static_cast<long>(r) * image->width;
                Pixel* row = block->pixels + static_cast<long>(top + r) * block->width;
                for (int c = c0; c <= c1; ++c) {
                    int const v = src[c];
                    // Images are dark on light: low values are ink, and skipping the near-white
                    // ones leaves the background untouched.
                    if (v >= kPaperThreshold)
                        continue;
                    Pixel const d = row[px + c];
                    // All four bytes of the pixel are blended alike, the top one included.
                    row[px + c] = BlendByte(d, colour, v, 0) | BlendByte(d, colour, v, 8) |
                             BlendByte(d, colour, v, 16) | BlendByte(d, colour, v, 24);
                }
            }
        }
        pen += record->advance;
    }
    return 0;
}

int TraceStringToBlock(wchar_t const* text, RGBABlock* block, Pixel colour, Pixel background,
                       int x, int y, int x1, int y1, int x2, int y2)
{
    int const baseline = FontBaseline();
    int const width = StringLength(text);
    if (!ClipToBlock(block, x1, y1, x2, y2))
        return 0;
    // The box runs from the top of the line to 6 rows below the baseline. Its right edge is
    // inclusive: a text 30 wide at x 10 fills columns 10 to 40.
    int const bx1 = std::max(x, x1), bx2 = std::min(x + width, x2);
    int const by1 = std::max(y - baseline, y1), by2 = std::min(y + kBoxBelowBaseline, y2);
    // The fill must come before the text, whose edges are blended with the pixels already there.
    if (bx1 <= bx2 && by1 <= by2)
        HRectBlock(block, bx1, by1, bx2, by2, background);
    return TraceStringTransToBlock(text, block, colour, x, y, x1, y1, x2, y2);
}

void HTextClipTrans(RGBABlock* block, int x, int y, wchar_t const* text, Pixel colour, int x1,
                    int y1, int x2, int y2)
{
    // The y given here is 8 rows above the baseline, so a line at y 100 has its baseline at 108.
    if (ClipToBlock(block, x1, y1, x2, y2))
        TraceStringTransToBlock(text, block, colour, x, y + kLineToBaseline, x1, y1, x2, y2);
}

void HTextClipTrans(RGBABlock* block, int x, int y, cWString const& text, Pixel colour, int x1,
                    int y1, int x2, int y2)
{
    HTextClipTrans(block, x, y, text.Chars(), colour, x1, y1, x2, y2);
}

void HTextClip(RGBABlock* block, int x, int y, wchar_t const* text, Pixel colour,
               Pixel background, int x1, int y1, int x2, int y2)
{
    if (ClipToBlock(block, x1, y1, x2, y2))
        TraceStringToBlock(text, block, colour, background, x, y + kLineToBaseline, x1, y1, x2,
                           y2);
}

void HTextClip(RGBABlock* block, int x, int y, cWString const& text, Pixel colour,
               Pixel background, int x1, int y1, int x2, int y2)
{
    HTextClip(block, x, y, text.Chars(), colour, background, x1, y1, x2, y2);
}

void HTextTrans(RGBABlock* block, int x, int y, wchar_t const* text, Pixel colour)
{
    // The block is tested here already because its size is read to form the clip rectangle.
    if (block)
        HTextClipTrans(block, x, y, text, colour, 0, 0, block->width - 1, block->height - 1);
}

void HTextTrans(RGBABlock* block, int x, int y, cWString const& text, Pixel colour)
{
    HTextTrans(block, x, y, text.Chars(), colour);
}

void HText(RGBABlock* block, int x, int y, cWString const& text, Pixel colour, Pixel background)
{
    // As in HTextTrans, the clip is the whole block.
    if (block)
        HTextClip(block, x, y, text.Chars(), colour, background, 0, 0, block->width - 1,
                  block->height - 1);
}

char const* MultiByteNextChar(char const* s)
{
    // Each call starts from a fresh conversion state, so s must point at the start of a character.
    // The length depends on the current locale.
    std::mbstate_t state{};
    std::size_t n = std::mbrlen(s, 6, &state);
    // A valid character is skipped whole: in a UTF-8 locale, a two-byte letter gives s + 2.
    // Invalid or incomplete bytes are stepped over one at a time, so a scan always advances.
    if (n != static_cast<std::size_t>(-1) && n != static_cast<std::size_t>(-2) && n >= 1 &&
        (n == 1 || s[1] != 0))
        return s + n;
    // The terminator also ends up here and gives a pointer past the string, so the caller must
    // test for the end before calling.
    return s + 1;
}
