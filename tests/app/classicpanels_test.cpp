// The classic filter panels in the shell: opened from the test entry, applied
// to a one-layer project through the apply driver, in one undo step.
#include "app/magicnumber.h"
#include "core/mbstring.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/classic/fixmotion.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/menulookup.h"

#include "stackpanelfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace nClassicPanelsTest {

class ClassicPanels : public cStackPanelTest<6, 4> {
protected:
    void SetUp() override
    {
        cStackPanelTest<6, 4>::SetUp();
        image.reset(AllocBlock(kW, kH));
        for (int i = 0; i < kW * kH; ++i)
            image->pixels[i] = i % 5 == 0 ? 0 : nPixel::Make(255, 10 * i, 200 - 7 * i, 3 * i);
        layer = HoldImage(image.get());
        ASSERT_NE(layer, nullptr);
        ULReset();
    }
    void TearDown() override
    {
        for (HReq* req : {ConvolutionPanel(), FixMotionPanel()})
            if (req)
                AICloseReq(req);
        cStackPanelTest<6, 4>::TearDown();
    }
    static void Press(HReq* req, int id)
    {
        AIGadgetMsg m{};
        m.id = id;
        AISendMessage(req, kAIMsgGadgetUp, &m);
    }
    std::vector<Pixel> Stored() const
    {
        std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> out(AllocBlock(kW, kH), rgbablock_free);
        if (layer->DisplayRead(out.get(), 0) != 1)
            return {};
        return {out->pixels, out->pixels + kW * kH};
    }
    std::vector<Pixel> Original() const { return {image->pixels, image->pixels + kW * kH}; }

    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> image{nullptr, rgbablock_free};
    cLayer* layer = nullptr;
};

TEST_F(ClassicPanels, TheConvolutionPanelOpensFromBothNumbersAndAppliesInOneUndoStep)
{
    for (int number : {2301, 3878}) {
        MagicNumber(number);
        HReq* req = ConvolutionPanel();
        ASSERT_NE(req, nullptr) << number;
        // 3 x 3: the nine centre fields only.
        EXPECT_NE(ChercheBoutonReq(req, 212), nullptr);
        EXPECT_EQ(ChercheBoutonReq(req, 200), nullptr);
        AICloseReq(req);
        EXPECT_EQ(ConvolutionPanel(), nullptr);
    }
    MagicNumber(2301);
    HReq* req = ConvolutionPanel();
    ASSERT_NE(req, nullptr);
    AISendMessage(req, 503, nullptr); // the top bar's reset: the identity
    Press(req, 40);
    EXPECT_EQ(Stored(), Original());
    EXPECT_TRUE(IsUndoPresent());
    ULUndo();
    EXPECT_FALSE(IsUndoPresent());

    // A typed entry is limited to -999 .. 999 and shown so.
    AITextMsg text{};
    text.id = 212;
    text.text = cWString(L"5000x");
    AISendMessage(req, kAIMsgValidateText, &text);
    AISetTextButton(req, 212, text.text);
    Press(req, 212);
    EXPECT_EQ(ConvolutionSettings().conv[12], 999);
    EXPECT_EQ(cMBString(AIGetTextButton(req, 212), cWString::eUTF8).Chars(), std::string("999"));
}

TEST_F(ClassicPanels, FixMotionRebuildsTheFrameFromItsFirstField)
{
    const cFixMotionSettings kept = FixMotionSettings();
    FixMotionSettings().mode = 1;
    OpenFilter_FixMotion();
    HReq* req = FixMotionPanel();
    ASSERT_NE(req, nullptr);
    Press(req, 40);
    std::vector<Pixel> expected = Original();
    for (int y = 1; y < kH; y += 2)
        std::copy_n(expected.begin() + (y - 1) * kW, kW, expected.begin() + y * kW);
    EXPECT_EQ(Stored(), expected);
    ULUndo();
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_EQ(Stored(), Original());
    FixMotionSettings() = kept;
}

} // namespace nClassicPanelsTest
