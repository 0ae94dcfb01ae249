/*
 * Checks how a printed page is laid out and what reaches the print command. The first tests work
 * on plain cPrintLayout values: picture size, sheet count and dragging. The fixture tests build a
 * 32 x 24 project on a headless screen, set up the layout that PrinterLayout() shares with the
 * panel, open the panel and send it a button message. A shell script standing in for the print
 * command copies the PDF into the test's folder, where the helpers count its pages or unpack its
 * first picture.
 */
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "keyframes/keyframehooks.h"
#include "platform/printer.h"
#include "platform/printspool.h"
#include "project/imageedit.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "projectfile/panelprefs.h"
#include "projectfile/printerpanel.h"
#include "projectfile/printlayout.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "tests/core/tempfolder.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

TEST(PrintLayout, PictureSizeKeepsTheImageProportions)
{
    struct Case {
        double prop, aspect, mapX, mapY;
    };
    // The expected shares follow mapY = mapX * prop / aspect, with the larger share held at 0.8.
    // For prop 0.75 and aspect 1 that gives 0.8 and 0.8 * 0.75 = 0.6; for prop 1.5 the height is
    // the larger, so the width becomes 0.8 / 1.5.
    for (Case c : {Case{0.75, 1.0, 0.8, 0.6}, Case{1.5, 1.0, 0.8 / 1.5, 0.8}, Case{1.0, 2.0, 0.8, 0.4},
                   Case{1.0, 1.0, 0.8, 0.8}}) {
        cPrintLayout l;
        l.prop = c.prop;
        PrintPictureSize(l, c.aspect);
        EXPECT_DOUBLE_EQ(l.mapX, c.mapX) << c.prop << " " << c.aspect;
        EXPECT_DOUBLE_EQ(l.mapY, c.mapY) << c.prop << " " << c.aspect;
    }
    int w = 0, h = 0;
    PrintPreviewPage(1.5, w, h);
    // Width and height are packed into one number: 227 wide and 151 high. The longer side is 227
    // for both shapes, and the other follows from the proportion: 227 / 1.5 gives 151, 227 * 0.75
    // gives 170.
    EXPECT_EQ(w * 1000 + h, 227151);
    PrintPreviewPage(0.75, w, h);
    EXPECT_EQ(w * 1000 + h, 170227);
}

TEST(PrintLayout, SheetsOfARange)
{
    cPrintLayout l;
    l.tabs = 1;
    l.rowX = 3;
    l.step = 2;
    l.cpage = 7;
    // Of 40 images every second one is printed, so 20 pictures at 3 x 3 a sheet need 3 sheets, the
    // last one partly filled. The current sheet 7 is past the end and is cut to 3.
    PrintCountSheets(l, 0, 39);
    EXPECT_EQ(l.nimg, 40);
    EXPECT_EQ(l.nimgpage, 9);
    EXPECT_EQ(l.npage, 3);
    EXPECT_EQ(l.cpage, 3);
    // The sheet index counts from 0 here: 2 sheets * 9 pictures * step 2 = 36.
    EXPECT_EQ(PrintSheetFirst(l, 2), 36); // the 37th image
    // A step beyond the range is cut to it; counts of 0 read as 1.
    l.step = 100;
    PrintCountSheets(l, 10, 14);
    EXPECT_EQ(l.step, 5);
    EXPECT_EQ(l.npage, 1);
    l.rowX = 0;
    l.step = 0;
    PrintCountSheets(l, 0, 9);
    EXPECT_EQ(l.rowX, 1);
    EXPECT_EQ(l.step, 1);
    EXPECT_EQ(l.npage, 10);
    // The image tab has one sheet.
    l.tabs = 0;
    PrintCountSheets(l, 0, 99);
    EXPECT_EQ(l.npage, 1);
}

TEST(PrintLayout, DraggingMovesOnlyAPictureSmallerThanThePage)
{
    cPrintLayout l;
    l.mapX = l.mapY = 1;
    EXPECT_FALSE(PrintDragPicture(l, 200, 100, 10, 10, 40, 40));
    EXPECT_EQ(l.posX, 0);
    EXPECT_EQ(l.posY, 0);
    l.mapX = 0.5;
    l.mapY = 1;
    ASSERT_TRUE(PrintDragPicture(l, 200, 100, 10, 10, 0, 40));
    EXPECT_DOUBLE_EQ(l.posX, 0.2); // 10 of 50 free pixels to the left
    EXPECT_EQ(l.posY, 0);          // no free space up and down
    // A drag of 500 pixels is far more than the 50 free on that side, so the position stops at -1.
    // Positive positions lie to the left, negative ones to the right.
    PrintDragPicture(l, 200, 100, 0, 0, 500, 0);
    EXPECT_EQ(l.posX, -1);
    int x, y, w, h;
    PrintPreviewPicture(l, 200, 100, x, y, w, h);
    EXPECT_EQ(x + w, 200); // at the right edge
}

// The configFile hook captures nothing, so it reaches the running test's settings through this
// pointer.
cFileConfig* gPrefs = nullptr;

class PrinterPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPrefs = &mPrefs;
        cKeyframeHooks hooks;
        hooks.configFile = [](cConfigPrefs*) { return gPrefs; };
        SetKeyframeHooks(hooks);
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        mProject = MultiProject_NewEx(32, 24, "print", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        ASSERT_NE(PD(), nullptr);
        PD()->pageFormat = MakePageFormat("a4");
        // A stand-in for lp that keeps the document.
        std::string const script = mFolder / "fake-lp";
        // The script takes the document's path from its third argument. Each job overwrites
        // job.pdf, so the helpers see the latest one only. The script must also be made executable
        // before it can be started by its path.
        mFolder.WriteFile("fake-lp", "#!/bin/sh\ncp \"$3\" '" + (mFolder / "job.pdf") + "'\n");
        ::chmod(script.c_str(), 0700);
        SetPrintCommand(script.c_str());
        // The layout outlives a test, so it goes back to its defaults here.
        PrinterLayout() = cPrintLayout();
    }
    void TearDown() override
    {
        SaveNewPrinterPrefs(); // closes nothing; the panel goes with the screen
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        // mPrefs and mFolder are destroyed after this method, so the hook, the print command and
        // the pointer that lead to them are withdrawn first.
        SetKeyframeHooks(cKeyframeHooks());
        SetPrintCommand(nullptr);
        gPrefs = nullptr;
    }
    void Set(wchar_t const* key, char const* value) { mPrefs.Set(cWString(L"Printer"), cWString(key), value); }
    // The printer panel, opened.
    static HReq* OpenPanel()
    {
        OpenMultiNewPrinter();
        // The panel is recognised by its message function; null means that it did not open.
        HReq* req = nullptr;
        for (int i = 0; i < sgReqList.Count(); ++i)
            if (auto* r = static_cast<HReq*>(sgReqList[i]); r->messageFunction == AIPrinterMsg)
                req = r;
        return req;
    }

    // Pages of the document the stand-in received.
    int PagesPrinted()
    {
        std::string const pdf = mFolder.ReadFile("job.pdf");
        int pages = 0;
        // The space after "/Page" keeps the "/Type /Pages" tree node out of the count.
        for (std::size_t at = pdf.find("/Type /Page "); at != std::string::npos; at = pdf.find("/Type /Page ", at + 1))
            ++pages;
        return pages;
    }

    TempFolder mFolder;
    cFileConfig mPrefs;
    cMultiProject* mProject = nullptr;
};

TEST_F(PrinterPanelTest, StoredCountsOfZeroAreClampedOnReading)
{
    Set(L"Row", "0");
    Set(L"sStep", "0");
    Set(L"Ratio", "7");
    Set(L"PosX", "-3");
    Set(L"Tabs", "5");
    LoadNewPrinterPrefs();
    cPrintLayout const& l = PrinterLayout();
    EXPECT_EQ(l.rowX, 1);
    EXPECT_EQ(l.step, 1);
    EXPECT_EQ(l.ratio, 1.0);
    EXPECT_EQ(l.posX, -1.0);
    EXPECT_EQ(l.tabs, 1);
}

// The layout's real numbers are stored as "%f" writes them.
TEST_F(PrinterPanelTest, RealNumbersAreStoredWithSixDecimals)
{
    cPrintLayout& l = PrinterLayout();
    l.ratio = 0.5;
    l.posX = -0.25;
    l.posY = 1.0;
    l.mapX = 0.125;
    l.mapY = 1.0 / 3.0;
    SaveNewPrinterPrefs();
    auto stored = [this](wchar_t const* key) {
        return std::string(cMBString(mPrefs.Get(cWString(L"Printer"), cWString(key), cWString()), cWString::eUTF8).Chars());
    };
    EXPECT_EQ(stored(L"Ratio"), "0.500000");
    EXPECT_EQ(stored(L"PosX"), "-0.250000");
    EXPECT_EQ(stored(L"PosY"), "1.000000");
    EXPECT_EQ(stored(L"MapX"), "0.125000");
    EXPECT_EQ(stored(L"MapY"), "0.333333");
    // l refers to the shared layout, so it shows the reloaded values. 0.125 survives six decimals
    // exactly; 1/3 would come back as 0.333333.
    LoadNewPrinterPrefs();
    EXPECT_DOUBLE_EQ(l.mapX, 0.125);
}

TEST_F(PrinterPanelTest, PrintingHandsOnePagePerSheet)
{
    // 10 images, 2 x 2 per sheet: 3 sheets.
    PUAddImageToLayer(9, 0);
    PrinterLayout().tabs = 1;
    PrinterLayout().rowX = 2;
    PrinterLayout().fnum = 1;
    HReq* req = OpenPanel();
    ASSERT_NE(req, nullptr);
    int const sheets = PrinterLayout().npage;
    EXPECT_EQ(PrinterLayout().nimg, 10);
    EXPECT_EQ(sheets, 3);
    AIGadgetMsg press{};
    press.id = 1010;
    // The document is read right after this call, so the print command must have finished when it
    // returns.
    AIPrinterMsg(req, kAIMsgGadgetUp, &press);
    EXPECT_EQ(PagesPrinted(), sheets);

    // The image tab prints one page.
    PrinterLayout().tabs = 0;
    AIPrinterMsg(req, kAIMsgGadgetUp, &press);
    EXPECT_EQ(PagesPrinted(), 1);
}

// The RGB rows of the first picture of a PDF document (empty when there is none).
std::vector<std::uint8_t> FirstPdfPicture(std::string const& pdf, int* w, int* h)
{
    std::size_t const at = pdf.find("/Subtype /Image /Width ");
    if (at == std::string::npos || std::sscanf(pdf.c_str() + at, "/Subtype /Image /Width %d /Height %d", w, h) != 2 ||
        *w < 1 || *h < 1)
        return {};
    std::size_t const start = pdf.find("stream\n", at) + 7, end = pdf.find("endstream", start);
    std::vector<std::uint8_t> rgb(std::size_t(*w) * std::size_t(*h) * 3);
    // uncompress takes the buffer's capacity in size and leaves the bytes written there. A stream
    // that is too long fails, and a short one is caught by comparing size.
    uLongf size = uLongf(rgb.size());
    if (end == std::string::npos ||
        uncompress(rgb.data(), &size, reinterpret_cast<Bytef const*>(pdf.data() + start), uLong(end - start)) != Z_OK ||
        size != rgb.size())
        return {};
    return rgb;
}

// The page's transparent pixels show in the preview and print as the canvas
// shows them: over the project's background colour.
TEST_F(PrinterPanelTest, TransparentPixelsArePrintedOverTheBackgroundColour)
{
    mProject->mBackground1 = nPixel::Make(255, 200, 220, 240);
    PrinterLayout().tabs = 0;
    HReq* req = OpenPanel();
    ASSERT_NE(req, nullptr);
    RGBABlock const* view = AIGetButtonImage(req, 1005, 0);
    ASSERT_NE(view, nullptr);
    Pixel const middle = view->pixels[std::size_t(view->height / 2) * std::size_t(view->width) + view->width / 2];
    EXPECT_EQ(nPixel::Red(middle), 200u);
    EXPECT_EQ(nPixel::Green(middle), 220u);
    EXPECT_EQ(nPixel::Blue(middle), 240u);

    AIGadgetMsg press{};
    press.id = 1010;
    AIPrinterMsg(req, kAIMsgGadgetUp, &press);
    int w = 0, h = 0;
    std::vector<std::uint8_t> const rgb = FirstPdfPicture(mFolder.ReadFile("job.pdf"), &w, &h);
    // The picture is printed at the project's own 32 x 24 pixels. Without a picture w and h stay 0
    // and the test stops here.
    ASSERT_EQ(w * h, 32 * 24);
    ASSERT_EQ(rgb.size(), std::size_t(w * h * 3));
    int other = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        other += rgb[i] != 200 || rgb[i + 1] != 220 || rgb[i + 2] != 240;
    EXPECT_EQ(other, 0) << "pixels printed in another colour than the background";
}

} // namespace
