// The classic filter panels in the shell: opened from the test entry, applied
// to a one-layer project through the apply driver, in one undo step.
#include "app/magicnumber.h"
#include "core/mbstring.h"
#include "core/vllist.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/classic/classicspeed.h"
#include "filterstack/filters/classic/fixmotion.h"
#include "filterstack/filters/classic/shadowpanel.h"
#include "filterstack/filters/classic/speedpanel.h"
#include "keyframes/autokey.h"
#include "keyframes/filter16.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "pluginhost/filtertable.h"
#include "project/layerfind.h"
#include "tools/pens.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/menulookup.h"

#include "shippedtexts.h"

#include "stackpanelfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace nClassicPanelsTest {

// Drives the convolution, fix motion, shadow and speed panels over a 6 x 4 image held by one
// layer. A test opens a panel, resets it with message 503 or sets its values, presses gadget 40 to
// apply, and compares the layer's pixels with an image built by hand or by the filter function
// itself. One undo must then empty the undo list and bring the first pixels back. Panel settings,
// key lists and the A pen are globals that outlive a panel, so tests put back or clear what could
// disturb the next one.
class ClassicPanels : public cStackPanelTest<6, 4> {
protected:
    void SetUp() override
    {
        cStackPanelTest<6, 4>::SetUp();
        image.reset(AllocBlock(kW, kH));
        // Every fifth pixel is fully transparent and the others are opaque with differing colours.
        // Up to i = 23 the channels stay in range: 230, 39 and 69 at the last pixel.
        for (int i = 0; i < kW * kH; ++i)
            image->pixels[i] = i % 5 == 0 ? 0 : nPixel::Make(255, 10 * i, 200 - 7 * i, 3 * i);
        layer = HoldImage(image.get());
        ASSERT_NE(layer, nullptr);
        // Emptied after the image is stored, so that the undo entries counted later come from the
        // panels alone.
        ULReset();
    }
    void TearDown() override
    {
        // Panels still open are closed while the project exists, before the base class tears it
        // down. A panel that is not open gives null and is skipped.
        for (HReq* req : {ConvolutionPanel(), FixMotionPanel(), ShadowPanel(), SpeedPanel()})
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
    // Reads the pixels back from the layer and not from the page. A failed read gives an empty
    // vector, which cannot equal an image of 24 pixels, so the comparison fails.
    std::vector<Pixel> Stored() const
    {
        std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> out(AllocBlock(kW, kH), rgbablock_free);
        if (layer->DisplayRead(out.get(), 0) != 1)
            return {};
        return {out->pixels, out->pixels + kW * kH};
    }
    std::vector<Pixel> Original() const { return {image->pixels, image->pixels + kW * kH}; }
    // Opens the panel of a built-in entry of the filter table.
    static void SelectBuiltIn(int identifier)
    {
        cFiltre entry{};
        entry.identifier = identifier;
        GereSelectFilter(&entry);
    }
    static std::string Text(HReq* req, int id) { return cMBString(AIGetTextButton(req, id), cWString::eUTF8).Chars(); }
    // Follows an entry by hand in three steps: the panel validates the text and may change it in
    // the message, what it left goes into the field, and the press makes the panel take the value.
    // Setting the field alone would skip the limits.
    static void Type(HReq* req, int id, wchar_t const* typed)
    {
        AITextMsg text{};
        text.id = id;
        text.text = cWString(typed);
        AISendMessage(req, kAIMsgValidateText, &text);
        AISetTextButton(req, id, text.text);
        Press(req, id);
    }
    // The layer holds a transparent image with an opaque 2 x 2 square at (1, 1).
    void HoldSquare()
    {
        // The source image itself is changed, so Original() gives the square from here on.
        std::fill_n(image->pixels, kW * kH, Pixel(0));
        for (int y = 1; y <= 2; ++y)
            for (int x = 1; x <= 2; ++x)
                image->pixels[y * kW + x] = nPixel::Make(255, 200, 100, 0);
        // The new image must land in the same layer, or the layer pointer kept by the fixture
        // would no longer be the one under test.
        ASSERT_EQ(HoldImage(image.get()), layer);
        ULReset();
    }
    // The square's shadow two pixels to its right, in blue, with or without the square.
    std::vector<Pixel> SquareShadow(bool withSquare) const
    {
        // The square fills columns 1 and 2, its shadow columns 3 and 4 of the same rows. They do
        // not overlap, so the expected image needs no blending.
        std::vector<Pixel> out = withSquare ? Original() : std::vector<Pixel>(kW * kH, 0);
        for (int y = 1; y <= 2; ++y)
            for (int x = 3; x <= 4; ++x)
                out[y * kW + x] = nPixel::Make(255, 0, 0, 255);
        return out;
    }
    // The open shadow panel set to a hard full shadow two pixels to the right, in blue.
    HReq* SquareShadowPanel(int mode)
    {
        // The reset reads the A pen, so the pen is blue only for that moment. It is put back
        // before the null check, so a panel that fails to open leaves it unchanged too.
        const Pixel pen = APen;
        APen = nPixel::Make(255, 0, 0, 255);
        SelectBuiltIn(4);
        HReq* req = ShadowPanel();
        if (req)
            AISendMessage(req, 503, nullptr); // the top bar's reset: the colour is the A pen's
        APen = pen;
        if (!req)
            return nullptr;
        Type(req, 120, L"0");
        Type(req, 140, L"2");
        Type(req, 160, L"100");
        Type(req, 180, L"0");
        // Set directly in the shared settings: 0 lays the shadow into the source's layer, 1 makes
        // a new layer for it. The value stays after the panel closes.
        ShadowSettings().mode = mode;
        return req;
    }

    // Frees with rgbablock_free, the partner of AllocBlock, and starts null until SetUp fills it.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> image{nullptr, rgbablock_free};
    cLayer* layer = nullptr;
};

TEST_F(ClassicPanels, TheConvolutionPanelOpensFromBothNumbersAndAppliesInOneUndoStep)
{
    // Each number must open the panel anew, so it is closed in between; otherwise the second pass
    // could find the panel of the first.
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
    // The identity leaves each pixel as it was, yet the apply still records an undo entry. The
    // single undo below empties the list, which proves there was just one.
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
    // Gadget 212 edits entry 12 of the matrix, the id less 200. The digits of "5000x" give 5000,
    // which is cut to 999 both in the settings and in the field.
    EXPECT_EQ(ConvolutionSettings().conv[12], 999);
    EXPECT_EQ(cMBString(AIGetTextButton(req, 212), cWString::eUTF8).Chars(), std::string("999"));
}

TEST_F(ClassicPanels, FixMotionRebuildsTheFrameFromItsFirstField)
{
    // The settings are global, so the whole structure is kept and written back at the end.
    const cFixMotionSettings kept = FixMotionSettings();
    FixMotionSettings().mode = 1;
    OpenFilter_FixMotion();
    HReq* req = FixMotionPanel();
    ASSERT_NE(req, nullptr);
    Press(req, 40);
    std::vector<Pixel> expected = Original();
    // Each odd row becomes a copy of the row above: row 1 repeats row 0 and row 3 repeats row 2,
    // while the even rows stay.
    for (int y = 1; y < kH; y += 2)
        std::copy_n(expected.begin() + (y - 1) * kW, kW, expected.begin() + y * kW);
    EXPECT_EQ(Stored(), expected);
    ULUndo();
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_EQ(Stored(), Original());
    FixMotionSettings() = kept;
}

TEST_F(ClassicPanels, TheShadowPanelResetsShowsItsKeysAndLaysTheShadowBehindInOneUndoStep)
{
    ShippedTexts texts;
    HoldSquare();
    const Pixel pen = APen;
    // A colour unlikely to be a default, so the check below shows that the reset really took it
    // from the pen.
    APen = nPixel::Make(255, 10, 20, 30);
    SelectBuiltIn(4);
    HReq* req = ShadowPanel();
    if (req)
        AISendMessage(req, 503, nullptr); // the colour is the A pen's
    APen = pen;
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(Text(req, 120), "-45.00");
    EXPECT_EQ(Text(req, 140), "15");
    EXPECT_EQ(Text(req, 160), "70");
    EXPECT_EQ(Text(req, 180), "2");
    EXPECT_EQ(ShadowSettings().colour, nPixel::Make(255, 10, 20, 30));
    // Typed values are limited to their ranges and kept in the key list.
    Type(req, 140, L"5000");
    EXPECT_EQ(Text(req, 140), "999");
    // Read from the key list as well as from the field: the apply works from the keys, so the
    // limited 999 and not the typed 5000 must be stored there.
    int distance = 0;
    kl_getval(ShadowKeys(), kShadowDistance, &distance);
    EXPECT_EQ(distance, 999);
    // Closed so that the helper below opens a fresh panel and starts from its own reset.
    AICloseReq(req);

    req = SquareShadowPanel(0);
    ASSERT_NE(req, nullptr);
    Press(req, 40);
    EXPECT_EQ(Stored(), SquareShadow(true));
    EXPECT_EQ(VLListCompteEntry(cMultiProject::Current()->mUndoList), 1);
    ULUndo();
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_EQ(Stored(), Original());
}

TEST_F(ClassicPanels, TheShadowOnANewLayerIsOneUndoEntryWithTheShadowAloneUnderTheSource)
{
    HoldSquare();
    HReq* req = SquareShadowPanel(1);
    ASSERT_NE(req, nullptr);
    cMultiProject* project = cMultiProject::Current();
    const int layers = project->mLayerCount;
    Press(req, 40);
    ASSERT_EQ(project->mLayerCount, layers + 1);
    // The source stays current although a layer was added, and its pixels do not change.
    EXPECT_EQ(project->mCurrentLayer, layer);
    EXPECT_EQ(Stored(), Original());
    // The shadow layer is the one that follows the source, and it holds the shadow without the
    // square.
    cLayer* shadow = PUGetNextLayer(project, layer);
    ASSERT_NE(shadow, nullptr);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> out(AllocBlock(kW, kH), rgbablock_free);
    ASSERT_EQ(shadow->DisplayRead(out.get(), 0), 1);
    EXPECT_EQ(std::vector<Pixel>(out->pixels, out->pixels + kW * kH), SquareShadow(false));
    // Making the layer and filling it must share one entry, so that one undo removes the layer
    // together with its shadow.
    ASSERT_EQ(VLListCompteEntry(project->mUndoList), 1);
    EXPECT_STREQ(reinterpret_cast<UndoData*>(project->mUndoList->mLast)->mName, "Shadow");
    ULUndo();
    EXPECT_EQ(project->mLayerCount, layers);
    EXPECT_EQ(PUGetNextLayer(project, layer), nullptr);
    EXPECT_EQ(Stored(), Original());
    // The mode is shared by later panels, so it goes back to the shadow in the source's own layer.
    ShadowSettings().mode = 0;
}

TEST_F(ClassicPanels, TheSpeedPanelSmearsWithTheKeyedValuesOfEachImage)
{
    ShippedTexts texts;
    SelectBuiltIn(25);
    HReq* req = SpeedPanel();
    ASSERT_NE(req, nullptr);
    AISendMessage(req, 503, nullptr);
    EXPECT_EQ(Text(req, 140), "100");
    EXPECT_EQ(Text(req, 120), "100");
    SpeedSettings().mode = 1;
    Type(req, 140, L"1");
    Type(req, 120, L"250");
    // The typed 250 is cut to the upper limit of 100, the value passed to HoriSpeedBlock below.
    EXPECT_EQ(Text(req, 120), "100");
    Press(req, 40);
    RGBABlock expected(kW, kH, true);
    std::copy_n(image->pixels, kW * kH, expected.pixels);
    // The expected image comes from the filter function run on a copy with the panel's values, so
    // this checks what the panel passes on and not the smear itself.
    ASSERT_EQ(HoriSpeedBlock(&expected, 1, 1, 100), 1);
    EXPECT_EQ(Stored(), std::vector<Pixel>(expected.pixels, expected.pixels + kW * kH));
    // Guards the comparison above: a smear that changed nothing would otherwise pass it.
    EXPECT_NE(Stored(), Original());
    ULUndo();
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_EQ(Stored(), Original());

    // Keys at images 0 and 4: each image of a run reads its own values.
    KeyList* keys = SpeedKeys();
    // With this flag on, setting a value creates a key at the list's present position. That is why
    // each position is chosen before its value, and why the flag is put back afterwards.
    const int autoKey = AutoCreateKey;
    AutoCreateKey = 1;
    kl_changepos(keys, 0, 1);
    kl_setval(keys, kSpeedPower, 0);
    kl_changepos(keys, 4, 1);
    kl_setval(keys, kSpeedPower, 2);
    AutoCreateKey = autoKey;
    // Power is 0 at image 0 and 2 at image 4, so image 2 lies halfway and gets 1. This is the
    // position / 2 used for the expected image.
    for (int position : {0, 2, 4}) {
        // ExecApply works on the page in place, so each pass starts again from the source;
        // otherwise the smears would add up.
        std::copy_n(image->pixels, kW * kH, HImage.page->pixels);
        nSpeedPanel::cSpeedRun run;
        run.op.position = position;
        run.mode = 1;
        run.keys = keys;
        EXPECT_EQ(nSpeedPanel::ExecApply(&run.op, 0, 0), 1);
        std::copy_n(image->pixels, kW * kH, expected.pixels);
        ASSERT_EQ(HoriSpeedBlock(&expected, 1, position / 2, 100), 1);
        EXPECT_EQ(std::vector<Pixel>(HImage.page->pixels, HImage.page->pixels + kW * kH),
                  std::vector<Pixel>(expected.pixels, expected.pixels + kW * kH))
            << position;
    }
    // The key list is shared, so the keys made here are cleared before another test opens the
    // panel.
    kl_clearparams(keys, 0);
}

} // namespace nClassicPanelsTest
