// The colour picker panel headless: its message function driven with the
// toolkit's records, the pens kept by the picker's own hooks.
#include "colour/colourhsl.h"
#include "colour/colourpicker.h"
#include "colour/palette.h"
#include "colour/palettetab.h"
#include "colour/pickerhooks.h"
#include "colour/pickerprefs.h"
#include "core/localstring.h"
#include "core/localtable.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "platform/textdrawing.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/reqpos.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/heard.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

Pixel PanelRgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

std::vector<int> sgPanelDries;

class PickerPanel : public ::testing::Test {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        OpenHeadlessScreen();
        mTexts = sgGlobalLocal;
        sgGlobalLocal = LoadLocalTable(VELMORA_SOURCE_DIR "/resources/data/velmora.loc", nullptr);
        cPickerHooks hooks;
        // As the tool framework does: pen notices refresh the picker.
        hooks.toolDry = [](int code) {
            sgPanelDries.push_back(code);
            if (code == 1 || code == 2)
                UpdateColorPickerColor();
        };
        SetPickerHooks(hooks);
        sgPanelDries.clear();
        mHeard.Said().clear();
        nPickerHooks::StoreAPen(PanelRgb(255, 0, 0));
        nPickerHooks::StoreBPen(PanelRgb(255, 255, 255));
        CurrentColorSel = 0;
        CurrentColorMode = 0;
        CurrentColorPicker = 0;
        sgLockHSL = LockColor = 0;
        ReqX = 100, ReqY = 100, Height = 184;
        HSL = {};
        FreeAllPalettes();
        FillDefaultPaletteGlobal();
    }
    void TearDown() override
    {
        CloseMenuColorPicker();
        EXPECT_EQ(ColorReq, nullptr);
        FreeAllPalettes();
        SetPickerHooks(cPickerHooks());
        FreeLocalTable(sgGlobalLocal);
        sgGlobalLocal = mTexts;
        CloseHeadlessScreen();
    }
    static HReq* Open(int tab)
    {
        ColorTabs = tab;
        OpenMenuColorPicker();
        return ColorReq;
    }
    static int Gadget(int message, int id, double x = 0, double y = 0, int buttons = 1, int qualifiers = 0)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        m.buttons = buttons;
        m.qualifiers = qualifiers;
        return AIEditColorFonc(ColorReq, message, &m);
    }
    // Types text into a field as the toolkit hands it over: validated, then acted on.
    static int TypeInto(int id, char const* text)
    {
        AITextMsg t{};
        t.id = id;
        t.text = cWString(text, cWString::eDefault);
        AIEditColorFonc(ColorReq, kAIMsgValidateText, &t);
        AISetTextButton(ColorReq, id, t.text);
        return Gadget(kAIMsgGadgetUp, id);
    }
    static std::string Label(int id)
    {
        HMenu* g = ChercheBoutonReq(ColorReq, id);
        return g && g->label ? g->label : "";
    }
    static ColorPalette* Cases(int count)
    {
        FreeAllPalettes();
        ColorPalette* p = NewColorPalette("mine");
        EXPECT_TRUE(p->NumColor.Set(count));
        for (int i = 0; i < count; ++i)
            p->Col[i] = PanelRgb(unsigned(10 * i), 0, 0);
        Current = p;
        return p;
    }

    Table32* mTexts = nullptr;
};

TEST_F(PickerPanel, OpensOnItsTabAndSwitchesTabsByIdRanges)
{
    ASSERT_NE(Open(kTabSliders), nullptr);
    EXPECT_NE(ChercheBoutonReq(ColorReq, 100), nullptr);
    EXPECT_NE(ChercheBoutonReq(ColorReq, 115), nullptr);
    EXPECT_EQ(AIGetTextButton(ColorReq, 103).ToInt(), 255);
    AIChangeTabs(ColorReq, kPickerTabs, kTabPicker);
    EXPECT_EQ(ColorTabs, kTabPicker);
    EXPECT_EQ(ChercheBoutonReq(ColorReq, 100), nullptr);
    EXPECT_EQ(RSliderBlock, nullptr);
    ASSERT_NE(CPicker, nullptr);
    EXPECT_EQ(CPicker->width, 151);
    EXPECT_EQ(CPicker->height, 97);
    AIChangeTabs(ColorReq, kPickerTabs, kTabPalette);
    EXPECT_EQ(ChercheBoutonReq(ColorReq, kPickerArea), nullptr);
    EXPECT_EQ(CPicker, nullptr);
    ASSERT_NE(BPalette, nullptr);
    // Height 184: 11 rows of cases in an image 98 high.
    EXPECT_EQ(BPalette->height, 98);
    EXPECT_EQ(sgNumPalHeight, 11);
    // The frame stays.
    EXPECT_NE(ChercheBoutonReq(ColorReq, kPickerABox), nullptr);
    // A second opening brings it forward, no second panel.
    HReq* first = ColorReq;
    OpenMenuColorPicker();
    EXPECT_EQ(ColorReq, first);
}

TEST_F(PickerPanel, TypedNumbersAreClampedAndUnchangedOnesDoNothing)
{
    ASSERT_NE(Open(kTabSliders), nullptr);
    // Red 255: 300 stores 255 and announces; 255 itself changes nothing.
    sgPanelDries.clear();
    EXPECT_EQ(TypeInto(103, "300"), 1);
    EXPECT_EQ(nPickerHooks::APen(), PanelRgb(255, 0, 0));
    EXPECT_FALSE(sgPanelDries.empty());
    sgPanelDries.clear();
    EXPECT_EQ(TypeInto(103, "255"), 0);
    EXPECT_TRUE(sgPanelDries.empty());
    EXPECT_EQ(TypeInto(104, "128"), 1);
    EXPECT_EQ(nPickerHooks::APen(), PanelRgb(255, 128, 0));

    struct {
        int field;
        char const* text;
        int H, S, L;
    } const cases[] = {
        {113, "-5", 0, -1, -1},   // the minus sign is kept: hue 0
        {113, "400", 359, -1, -1},
        {114, "x12y", -1, 12, -1}, // letters are filtered out
        {115, "999", -1, -1, 255},
    };
    for (auto const& c : cases) {
        TypeInto(113, "100");
        TypeInto(c.field, c.text);
        if (c.H >= 0) {
            EXPECT_EQ(HSL.H, c.H) << c.text;
        }
        if (c.S >= 0) {
            EXPECT_EQ(HSL.S, c.S) << c.text;
        }
        if (c.L >= 0) {
            EXPECT_EQ(HSL.L, c.L) << c.text;
        }
    }
}

TEST_F(PickerPanel, HueOfAGreyDraggedStaysInHSL)
{
    nPickerHooks::StoreAPen(PanelRgb(128, 128, 128));
    ASSERT_NE(Open(kTabSliders), nullptr);
    AISliderMsg s{110, 200, 0, 1, 0};
    AIEditColorFonc(ColorReq, kAIMsgSliderMove, &s);
    EXPECT_EQ(HSL.H, 200);
    EXPECT_EQ(HSL.S, 0);
    EXPECT_EQ(nPickerHooks::APen(), PanelRgb(128, 128, 128));
    // A refresh of the panel keeps the grey's hue.
    UpdateColorPickerColor();
    EXPECT_EQ(HSL.H, 200);
    EXPECT_EQ(AIGetTextButton(ColorReq, 113).ToInt(), 200);
}

TEST_F(PickerPanel, BoxesChooseTheEditedPen)
{
    ASSERT_NE(Open(kTabSliders), nullptr);
    int x = 0;
    AIGetButtonPos(ColorReq, kPickerFrame, &x, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(x, 4);
    Gadget(kAIMsgGadgetUp, kPickerBBox);
    EXPECT_EQ(CurrentColorSel, 1);
    AIGetButtonPos(ColorReq, kPickerFrame, &x, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(x, 119);
    EXPECT_EQ(AIGetTextButton(ColorReq, 103).ToInt(), 255);
    EXPECT_EQ(AIGetTextButton(ColorReq, 104).ToInt(), 255);
    TypeInto(104, "7");
    EXPECT_EQ(nPickerHooks::BPen(), PanelRgb(255, 7, 255));
    EXPECT_EQ(nPickerHooks::APen(), PanelRgb(255, 0, 0));
    // A click on the edited box picks from the screen; headless with no input
    // the pick is cancelled and the pen keeps its colour.
    Gadget(kAIMsgGadgetUp, kPickerBBox);
    EXPECT_EQ(CurrentColorSel, 1);
    EXPECT_EQ(nPickerHooks::BPen(), PanelRgb(255, 7, 255));
}

TEST_F(PickerPanel, AreaPressesAndDragsByMode)
{
    ASSERT_NE(Open(kTabPicker), nullptr);
    ASSERT_NE(CPicker, nullptr);
    // Hue mode: top-left white, bottom-right black; a drag moves only S and L.
    Gadget(kAIMsgGadgetDown, kPickerArea, -4, -4);
    EXPECT_EQ(nPickerHooks::APen(), PanelRgb(255, 255, 255));
    Gadget(kAIMsgGadgetDown, kPickerArea, 500, 500);
    EXPECT_EQ(nPickerHooks::APen(), PanelRgb(0, 0, 0));
    EXPECT_EQ(HSL.S, 0);
    EXPECT_EQ(HSL.L, 0);
    sgSliderPickers = 0;
    HSL.H = 100;
    Gadget(kAIMsgGadgetTrack, kPickerArea, 75, 48);
    EXPECT_EQ(HSL.H, 100);
    EXPECT_EQ(HSL.S, 255 - 75 * 255 / 150);
    EXPECT_EQ(HSL.L, 255 - 48 * 255 / 96);

    // Red mode: the pen takes the area's own pixel, never the marker.
    CurrentColorPicker = 5;
    AIChangeTabs(ColorReq, kPickerTabs, kTabPicker);
    ASSERT_NE(CPicker, nullptr);
    Gadget(kAIMsgGadgetDown, kPickerArea, 150, 0);
    Pixel const corner = nPickerHooks::APen();
    EXPECT_EQ(nPixel::Green(corner), 255u);
    EXPECT_EQ(nPixel::Blue(corner), 0u);
    // A screen pick over the area reads it without the marker drawn.
    struct {
        std::int32_t id;
        Pixel colour;
        std::int32_t x, y;
    } pick{kPickerArea, 0, 150, 0};
    AIEditColorFonc(ColorReq, kAIMsgColourAt, &pick);
    EXPECT_EQ(pick.colour, corner);
}

TEST_F(PickerPanel, AnAreaThatCouldNotBeMadeIsNotRead)
{
    ASSERT_NE(Open(kTabPicker), nullptr);
    // As after a failed allocation: no area image.
    AIChangeButtonImage(ColorReq, kPickerArea, nullptr, 4);
    CPicker = nullptr;
    Pixel const before = nPickerHooks::APen();
    EXPECT_EQ(Gadget(kAIMsgGadgetDown, kPickerArea, 10, 10), 1);
    Gadget(kAIMsgGadgetTrack, kPickerArea, 20, 20);
    struct {
        std::int32_t id;
        Pixel colour;
        std::int32_t x, y;
    } pick{kPickerArea, 77, 1, 1};
    AIEditColorFonc(ColorReq, kAIMsgColourAt, &pick);
    EXPECT_EQ(nPickerHooks::APen(), before);
    EXPECT_EQ(pick.colour, 77u);
}

TEST_F(PickerPanel, ResizingSnapsToRowsOfCases)
{
    ASSERT_NE(Open(kTabPalette), nullptr);
    int x = 0, y = 0;
    AIGetReqPos(ColorReq, &x, &y);
    struct {
        int edges, h, want;
    } const cases[] = {
        {16, 150, 184}, {16, 184, 185}, {16, 190, 194}, {16, 200, 203}, {8, 200, 203},
    };
    for (auto const& c : cases) {
        AIReqResizeMsg r{x + 7, y + 5, 300, c.h, c.edges};
        AIEditColorFonc(ColorReq, kAIMsgResizing, &r);
        EXPECT_EQ(r.h, c.want) << c.h;
        EXPECT_EQ(Height, c.want) << c.h;
        EXPECT_EQ(r.w, 185);
        EXPECT_EQ(r.x, x);
        // The top edge moves; the bottom stays where it was.
        if (c.edges == 8) {
            EXPECT_EQ(r.y + r.h, y + 5 + c.h);
        }
    }
    // A side edge keeps the width and leaves the height.
    AIReqResizeMsg side{x + 9, y, 250, 333, 4};
    AIEditColorFonc(ColorReq, kAIMsgResizing, &side);
    EXPECT_EQ(side.w, 185);
    EXPECT_EQ(side.h, 333);
    EXPECT_EQ(side.x, x);
}

TEST_F(PickerPanel, ValueLines)
{
    ASSERT_NE(Open(kTabPicker), nullptr);
    EXPECT_EQ(Label(kPickerValue), "Hue R:255 G:000 B:000");
    Gadget(kAIMsgGadgetUp, kPickerValue);
    EXPECT_EQ(CurrentColorMode, 1);
    EXPECT_EQ(Label(kPickerValue), "Hue H:000 S:255 L:128");
    // A title wider than 62 pixels keeps its longest prefix that fits, with "...".
    CurrentColorMode = 0;
    AIChangeTabs(ColorReq, kPickerTabs, kTabPalette);
    SetPaletteName(Current, "A rather long palette name for a small line");
    DisplayColorValue(ColorReq, kPaletteValue);
    std::string const line = Label(kPaletteValue);
    std::size_t const dots = line.find("... R:255");
    ASSERT_NE(dots, std::string::npos) << line;
    EXPECT_EQ(line.compare(0, dots, std::string(Current->Name).substr(0, dots)), 0);
    EXPECT_LE(StringLength(cWString(line.substr(0, dots + 3).c_str(), cWString::eDefault)), 62);
}

TEST_F(PickerPanel, PaletteCasePresses)
{
    ColorPalette* p = Cases(10);
    ASSERT_NE(Open(kTabPalette), nullptr);
    nPickerHooks::StoreAPen(PanelRgb(1, 2, 3));
    // Below the last case: an eleventh case with the edited colour, current;
    // the press ends there.
    EXPECT_EQ(Gadget(kAIMsgGadgetDown, kPaletteCases, 4, 30), 0);
    ASSERT_EQ(p->NumColor, 11);
    EXPECT_EQ(p->Col[10], PanelRgb(1, 2, 3));
    EXPECT_EQ(p->CurrentCase, 10);
    EXPECT_EQ(UpdatePalette, 0);

    // A plain click takes the case's colour into the edited pen.
    Gadget(kAIMsgGadgetDown, kPaletteCases, 9 * 4 + 4, 4);
    EXPECT_EQ(nPickerHooks::APen(), PanelRgb(40, 0, 0));
    EXPECT_EQ(p->CurrentCase, 4);
    // Option inserts the edited colour; Control deletes; Shift stores.
    Gadget(kAIMsgGadgetDown, kPaletteCases, 9 * 3 + 4, 4, 1, 4);
    ASSERT_EQ(p->NumColor, 12);
    EXPECT_EQ(p->Col[3], PanelRgb(40, 0, 0));
    EXPECT_EQ(p->Col[4], PanelRgb(30, 0, 0));
    Gadget(kAIMsgGadgetDown, kPaletteCases, 9 * 3 + 4, 4, 1, 2);
    ASSERT_EQ(p->NumColor, 11);
    EXPECT_EQ(p->Col[3], PanelRgb(30, 0, 0));
    Gadget(kAIMsgGadgetDown, kPaletteCases, 9 * 0 + 4, 4, 1, 1);
    EXPECT_EQ(p->Col[0], PanelRgb(40, 0, 0));

    // With the B pen edited a click fills the B pen and the current case stays.
    CurrentColorSel = 1;
    p->CurrentCase = 2;
    Gadget(kAIMsgGadgetDown, kPaletteCases, 9 * 5 + 4, 4);
    EXPECT_EQ(nPickerHooks::BPen(), PanelRgb(50, 0, 0));
    EXPECT_EQ(p->CurrentCase, 2);

    // The only case cannot be deleted.
    ColorPalette* one = Cases(1);
    Gadget(kAIMsgGadgetDown, kPaletteCases, 4, 4, 1, 2);
    EXPECT_EQ(one->NumColor, 1);
    ASSERT_EQ(mHeard.Said().size(), 1u);
    EXPECT_EQ(mHeard.Said()[0], GetLocalString(21504));
}

TEST_F(PickerPanel, PaletteMenuCommands)
{
    ASSERT_NE(Open(kTabPalette), nullptr);
    ColorPalette* p = Cases(5);
    p->Col[0] = PanelRgb(0, 0, 0);
    p->Col[3] = PanelRgb(255, 0, 0);
    // Blend from case 0 to case 3: four steps, the ends kept.
    p->CurrentCase = 0;
    PaletteMenuCommand(ColorReq, 902, 3);
    EXPECT_EQ(p->Col[1], PanelRgb(63, 0, 0));
    EXPECT_EQ(p->Col[2], PanelRgb(127, 0, 0));
    EXPECT_EQ(p->Col[3], PanelRgb(255, 0, 0));
    EXPECT_EQ(p->CurrentCase, 3);
    EXPECT_EQ(nPickerHooks::APen(), PanelRgb(255, 0, 0));

    // A copy is named after the original unless its name already says so; a
    // long name is cut to the record's room.
    std::string const longName(511, 'n');
    SetPaletteName(p, longName.c_str());
    PaletteMenuCommand(ColorReq, 1001, 0);
    ColorPalette* copy = Current;
    ASSERT_NE(copy, p);
    EXPECT_EQ(copy->NumColor, 5);
    EXPECT_EQ(copy->Col[3], p->Col[3]);
    EXPECT_EQ(std::strlen(copy->Name), 511u);
    EXPECT_EQ(std::string(copy->Name).rfind(std::string(GetLocalString(21495)) + " nnn", 0), 0u);
    PaletteMenuCommand(ColorReq, 1001, 0);
    EXPECT_STREQ(Current->Name, copy->Name);
    EXPECT_EQ(VLListCompteEntry(&PalList), 3);

    // Deleting every palette leaves one of the reference colours.
    for (int i = 0; i < 3; ++i)
        PaletteMenuCommand(ColorReq, 1003, 0);
    ASSERT_EQ(VLListCompteEntry(&PalList), 1);
    ASSERT_NE(Current, nullptr);
    EXPECT_EQ(Current->NumColor, 256);
    EXPECT_EQ(Current->Name[0], 0);
    EXPECT_EQ(Current->Col[17], RefPalette[17]);

    // The palette lines choose the current palette.
    PaletteMenuCommand(ColorReq, 2002, 0);
    ASSERT_EQ(VLListCompteEntry(&PalList), 5);
    PaletteMenuCommand(ColorReq, 10002, 0);
    EXPECT_EQ(Current, reinterpret_cast<ColorPalette*>(PalList.mFirst->mNext->mNext));
}

TEST_F(PickerPanel, ScrollingStopsAfterTheLastRow)
{
    ColorPalette* p = Cases(256);
    ASSERT_NE(Open(kTabPalette), nullptr);
    int steps = 0;
    for (int i = 0; i < 20; ++i) {
        int const before = sgCurrentPalColor;
        Gadget(kAIMsgGadgetDown, kPaletteDown);
        steps += sgCurrentPalColor != before;
    }
    // 258 places in rows of 16 with 11 shown: six rows down.
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(p->NumColor - sgCurrentPalColor + 2, 162);
    Gadget(kAIMsgGadgetDown, kPaletteUp);
    EXPECT_EQ(sgCurrentPalColor, 80);
    AISliderMsg s{kPaletteScroll, 0, 2, 1, 0};
    AIEditColorFonc(ColorReq, kAIMsgSliderMove, &s);
    EXPECT_EQ(sgCurrentPalColor, 32);
}

std::map<std::string, std::string> sgPanelPrefs;

TEST_F(PickerPanel, DisplayPreferenceOpensThePickerAndSavingClosesIt)
{
    cPickerHooks hooks;
    hooks.loadPrefString = [](char const* section, char const* key, char* buffer, char const* def, int size) {
        auto const it = sgPanelPrefs.find(std::string(section) + "/" + key);
        std::snprintf(buffer, std::size_t(size), "%s", it != sgPanelPrefs.end() ? it->second.c_str() : def);
    };
    hooks.savePrefString = [](char const* section, char const* key, char const* value) {
        sgPanelPrefs[std::string(section) + "/" + key] = value;
    };
    SetPickerHooks(hooks);
    struct Case {
        char const* display;
        bool opens;
    } const cases[] = {{"ON", true}, {"on", true}, {"1", false}, {"OFF", false}};
    for (Case const& c : cases) {
        sgPanelPrefs = {{"ColorPicker/Display", c.display}, {"ColorPicker/ColorTabs", "3"},
                        {"ColorPicker/WIN_X", "40"}};
        LoadColorPickerPrefs();
        EXPECT_EQ(ColorReq != nullptr, c.opens) << c.display;
        if (c.opens) {
            EXPECT_EQ(ColorTabs, 3);
        }
        SaveColorPickerPrefs();
        EXPECT_EQ(ColorReq, nullptr) << c.display;
        EXPECT_EQ(sgPanelPrefs["ColorPicker/Display"], c.opens ? "ON" : "OFF") << c.display;
        EXPECT_EQ(sgPanelPrefs["ColorPicker/WIN_X"], "40") << c.display;
    }
    FillDefaultPaletteGlobal(); // saving emptied the lists
}

} // namespace
