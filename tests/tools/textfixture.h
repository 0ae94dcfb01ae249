// Text tool tests: fontconfig sees only the bundled DejaVu fonts, and a text
// tool with a page of its own in a drawing context.
#pragma once

#include "shippedtexts.h"

#include "blend/toolcontext.h"
#include "core/array.h"
#include "core/wstring.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/texttool.h"

#include <gtest/gtest.h>

#include <vector>

// The glyphs of an ASCII text (its character codes).
inline cArray<int> TextGlyphs(char const* text)
{
    cArray<int> glyphs;
    // Going through unsigned char keeps a byte above 127 from turning into a negative code where
    // char is signed. An empty text gives an empty array.
    for (; *text; ++text)
        glyphs.Append(static_cast<int>(static_cast<unsigned char>(*text)));
    return glyphs;
}

class TextToolTest : public ::testing::Test {
protected:
    static constexpr int W = 200, H = 120;

    // The tool comes first, then its font, then the blocks. A failed ASSERT returns from here at
    // once and the test body is skipped, but TearDown still runs, which is why the pointers below
    // start as null.
    void SetUp() override
    {
        mTool = GetTextbrush16Tool();
        ASSERT_NE(mTool, nullptr);
        mText = AsTextTool(mTool);
        ASSERT_NE(mText, nullptr);
        cFontName* sans = FindFontEntryNoCase("DejaVu Sans");
        ASSERT_NE(sans, nullptr) << "fonts-dejavu-core is not installed";
        SetCurrentFont(sans, mText);
        ASSERT_NE(mText->GlyphFont, nullptr);
        mImage = AllocBlock(W, H);
        mUndo = AllocBlock(W, H);
        mMask = AllocMaskBlock(W, H);
        // The context only borrows the blocks and the tool; TearDown frees them through the
        // fixture's own pointers, so a test may point mCtx at another tool.
        mCtx.Width = W;
        mCtx.Height = H;
        mCtx.Image = mImage;
        mCtx.UndoImage = mUndo;
        mCtx.StrokeMask = mMask;
        mCtx.Aspect = 1.0;
        mCtx.Tool = mTool;
    }
    void TearDown() override
    {
        // mText is a view of the same record as mTool, so the record is deleted once, through
        // mTool.
        if (mTool && mTool->DeleteTool)
            mTool->DeleteTool(mTool, 0);
        rgbablock_free(mImage);
        rgbablock_free(mUndo);
        FreeMaskBlock(mMask);
    }

    ShippedTexts mTexts;
    NewTool* mTool = nullptr;
    Textbrush16Tool* mText = nullptr;
    RGBABlock* mImage = nullptr;
    RGBABlock* mUndo = nullptr;
    MaskBlock* mMask = nullptr;
    ToolContext mCtx;
};
