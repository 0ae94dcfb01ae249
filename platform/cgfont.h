// CGFont: the program's abstract outline font. A font turns a text into glyph
// codes, measures glyphs, gives the kerning of a pair and the font's ascent and
// descent, and draws a glyph by handing its outline, contour by contour, to the
// three callbacks its user installs. Every coordinate it gives has passed
// through the font's 2 x 2 matrix (CalcMatrix): callers work in output pixels
// with rows growing downwards.
#pragma once

#include "core/array.h"
#include "core/point2d.h"
#include "core/wstring.h"

#include <cmath>

class CGFont {
public:
    using BeginFunc = void (*)(CGFont*, double x, double y);
    using LineFunc = void (*)(CGFont*, double x, double y);
    using EndFunc = void (*)(CGFont*);

    CGFont() = default;
    CGFont(CGFont const&) = delete;
    CGFont& operator=(CGFont const&) = delete;
    virtual ~CGFont() = default;

    // One glyph code per character: the character itself. The caller owns the array.
    virtual cArray<int>* Compile(cWString const& text)
    {
        cArray<int>* glyphs = new cArray<int>;
        for (int i = 0; i < text.Length(); ++i)
            glyphs->Append(static_cast<int>(text.Chars()[i]));
        return glyphs;
    }
    // The matrix for CalcMatrix: (x, y), y upwards, becomes (a x + c y, b x + d y).
    virtual void SetMatrix(double a, double b, double c, double d) = 0;
    // (x, y) through the matrix, times s.
    virtual void CalcMatrix(double s, double* x, double* y) = 0;
    // The vector from the ascent (descent) line to the baseline, through the matrix.
    virtual void Ascent(double size, double* x, double* y) = 0;
    virtual void Descent(double size, double* x, double* y) = 0;
    virtual void Draw(wchar_t c, double size, double* ax, double* ay)
    {
        wchar_t text[2] = {c, 0};
        cArray<int>* glyphs = Compile(cWString(text));
        DrawGlyph(glyphs->Count() > 0 ? (*glyphs)[0] : 0, size, ax, ay);
        delete glyphs;
    }
    virtual void Size(wchar_t c, double size, double* ox, double* oy, double* ax, double* ay,
                      double* w, double* h)
    {
        wchar_t text[2] = {c, 0};
        cArray<int>* glyphs = Compile(cWString(text));
        SizeGlyph(glyphs->Count() > 0 ? (*glyphs)[0] : 0, size, ox, oy, ax, ay, w, h);
        delete glyphs;
    }
    virtual void Kerning(wchar_t first, wchar_t second, double size, double* kx, double* ky)
    {
        wchar_t text[3] = {first, second, 0};
        cArray<int>* glyphs = Compile(cWString(text));
        KerningGlyph(glyphs->Count() > 0 ? (*glyphs)[0] : 0, glyphs->Count() > 1 ? (*glyphs)[1] : 0,
                     size, kx, ky);
        delete glyphs;
    }
    // The glyph's outline through the callbacks; its advance in (ax, ay).
    virtual void DrawGlyph(int glyph, double size, double* ax, double* ay) = 0;
    // Advance (ax, ay); ink box with one unit of margin (w, h) and the offset of
    // the origin in it (ox, oy).
    virtual void SizeGlyph(int glyph, double size, double* ox, double* oy, double* ax, double* ay,
                           double* w, double* h) = 0;
    virtual void KerningGlyph(int first, int second, double size, double* kx, double* ky) = 0;
    // Glyph positions of a laid-out text. The caller owns the array.
    virtual cArray<cPoint2D>* Positions(cArray<int> const& glyphs, double size) = 0;

    // Upright text of a size, turned by angle (radians), slanted, widened and with
    // the vertical divided by the pixel aspect.
    void SetTransform(double size, double angle, double slant, double width, double aspect)
    {
        double const sn = std::sin(-angle), cs = std::cos(-angle);
        SetMatrix(size * width * cs, size * width * sn / aspect, size * (slant * cs + sn),
                  size * (slant * sn - cs) / aspect);
    }

    void* user = nullptr;  // for the callbacks' installer; never read by the font
    BeginFunc begin = nullptr;
    LineFunc line = nullptr;
    EndFunc end = nullptr;
};
