// One line of filled outline text on a background box, drawn into a block:
// centred on position x, the box's bottom at position y, the box the text's
// extent plus a margin of a fifth of the size. With fixed cells every
// character takes the widest advance of ":0123456789", so changing digits
// stay in place. The whole job is done by the constructor.
#pragma once

#include "core/array.h"
#include "core/pixel.h"
#include "core/point2d.h"
#include "core/wstring.h"
#include "filterstack/parameterfont.h"

class CGFont;
struct PolyFill;
struct RGBABlock;

class cRenderSimpleText {
public:
    // Colours premultiplied. With draw off it only measures. A font that
    // cannot be opened draws nothing.
    cRenderSimpleText(RGBABlock* block, cWString const& text, cFontInfo const& font, double size,
                      cPoint2D position, Pixel textColour, Pixel backColour, double aspect, bool fixedCell,
                      bool draw);
    virtual ~cRenderSimpleText() = default;
    cRenderSimpleText(cRenderSimpleText const&) = delete;
    cRenderSimpleText& operator=(cRenderSimpleText const&) = delete;

    // The measured box, margin included.
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    // Whether a font was opened.
    bool HadFont() const { return mHadFont; }

private:
    void SimpleTextSize();
    void DoRenderPolyTextBack();
    void DoRenderPolyText();
    void DoRenderPolyTextEnhanced();
    // Composites the filler's coverage in colour over the block.
    void Composite(PolyFill* filler, Pixel colour);
    static void Font_Begin(CGFont* font, double x, double y);
    static void Font_Line(CGFont* font, double x, double y);
    static void Font_End(CGFont* font);

    RGBABlock* mBlock;
    cPoint2D mPosition;
    double mSize;
    Pixel mTextColour;
    Pixel mBackColour;
    cFontInfo mFont;
    PolyFill* mFiller = nullptr;
    cWString mText;
    cArray<int> mGlyphs;
    CGFont* mCGFont = nullptr;
    cPoint2D mPen;
    cPoint2D mLast;
    cPoint2D mFirst;
    int mContour = 2;
    double mWidth = 0;
    double mHeight = 0;
    cPoint2D mStart;
    double mAspect;
    bool mFixedCell;
    cPoint2D mCell;
    bool mHadFont = false;
};
