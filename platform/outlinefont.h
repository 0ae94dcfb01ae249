// The platform's outline font: glyph outlines and metrics of an installed font
// (fontlist.h) read through FreeType, curves flattened by curveflatten.h.
//
// Outlines are taken at 1000 points; Draw and Size scale them by size / 1000 and
// pass every point through the matrix. The font does no kerning. A font that
// could not be found has no glyphs: it draws nothing and advances by (0, 0).
// The font file is found when the font is made and read when it is first used.
#pragma once

#include "platform/cgfont.h"

#include <mutex>
#include <string>

struct FT_FaceRec_;

class cMacOSXFont : public CGFont {
public:
    // name: the unique name of an installed font (else its full name); font: its
    // id, used when the name finds nothing.
    cMacOSXFont(char const* name, int font);
    ~cMacOSXFont() override;

    // m0 = a, m1 = b, m2 = -c, m3 = -d.
    void SetMatrix(double a, double b, double c, double d) override;
    // x <- (x m0 - y m2) s, y <- (x m1 - y m3) s.
    void CalcMatrix(double s, double* x, double* y) override;
    // (0, -ascent) and (0, -descent) through CalcMatrix with s = size.
    void Ascent(double size, double* x, double* y) override;
    void Descent(double size, double* x, double* y) override;
    // A tab is drawn and measured as a blank.
    void Draw(wchar_t c, double size, double* ax, double* ay) override;
    void Size(wchar_t c, double size, double* ox, double* oy, double* ax, double* ay, double* w,
              double* h) override;
    // Always (0, 0).
    void Kerning(wchar_t first, wchar_t second, double size, double* kx, double* ky) override;
    void DrawGlyph(int glyph, double size, double* ax, double* ay) override;
    void SizeGlyph(int glyph, double size, double* ox, double* oy, double* ax, double* ay,
                   double* w, double* h) override;
    void KerningGlyph(int first, int second, double size, double* kx, double* ky) override;
    // An empty array.
    cArray<cPoint2D>* Positions(cArray<int> const& glyphs, double size) override;

    char const* Name() const { return mName; }
    int FontID() const { return mFontID; }
    // Ascent and descent as fractions of the em (descent negative).
    double AscentFraction() const;
    double DescentFraction() const;
    // size / 1000 of the last Draw or Size.
    double LastScale() const { return mScale; }
    bool HasFace() const { return Face() != nullptr; }

private:
    struct cWalk;

    // The face, opened on the first call; null when the font has none.
    FT_FaceRec_* Face() const;

    // Loads the character's outline at 1000 points; false when the font has no
    // glyph for it. advance is in points at 1000 points.
    bool Prepare(wchar_t c, double size, double& advance);
    void SendOutline();
    static void BeginMeasure(CGFont* font, double x, double y);
    static void LineMeasure(CGFont* font, double x, double y);
    static void EndMeasure(CGFont* font);

    char mName[128];
    int mFontID;
    double mM[4] = {1.0, 0.0, 0.0, 1.0};
    double mScale = 1000.0;
    // The file and face index found for the font (file empty: none found).
    std::string mFile;
    long mIndex = 0;
    mutable std::once_flag mOpened;
    mutable double mAscent = 0.0;
    mutable double mDescent = 0.0;
    mutable FT_FaceRec_* mFace = nullptr;
    mutable double mUnitsToPoints = 1.0; // font units to points at 1000 points
    double mMinX = 0, mMaxX = 0, mMinY = 0, mMaxY = 0;
};

// Makes the platform font (see cMacOSXFont); the script and style words are not
// used. Null after the out-of-memory warning when it cannot be made. The caller
// deletes the font.
CGFont* OpenCGFont(char const* name, int font, unsigned long script, unsigned long style);
