/*
 * Runs a numbered command that the user types in: settings, speed measurements, recording, and a
 * few panels and switches. GereCtrlD asks for the number and MagicNumber picks the function. Most
 * measurements work directly on the pixels of the shared HImage.page and HImage.undo, so
 * PageAndUndo must pass before either is touched. Several of them leave one image overwritten by
 * the other. Times come from nOS::CurrentTime differences in seconds, and the rate is worked out
 * from the amount moved.
 */
#include "app/magicnumber.h"

#include "app/benchpanel.h"
#include "app/faitsizeundo.h"
#include "app/fireworks.h"
#include "app/formatdata.h"
#include "app/myfilereq.h"
#include "blend/paperrelief.h"
#include "core/clock.h"
#include "core/filesystempath.h"
#include "core/filltext.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/printf.h"
#include "core/runmultiproc.h"
#include "core/uniqueid.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "custompanels/panellists.h"
#include "display/displaydata.h"
#include "display/maxizoom.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "formats/deep.h"
#include "formats/fibo.h"
#include "layerpanel/lpview.h"
#include "platform/screen.h"
#include "platform/screendraw.h"
#include "platform/tempfile.h"
#include "platform/textdrawing.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/memstat.h"
#include "project/multiproject.h"
#include "projectfile/filebrowser.h"
#include "raster/pixelrun.h"
#include "raster/rgbablock.h"
#include "requester/busypointer.h"
#include "requester/drawhmenu.h"
#include "requester/hreq.h"
#include "requester/numberrequest.h"
#include "requester/waitmove.h"
#include "tools/custombrush/brushimage.h"
#include "tools/pens.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {


// The page and undo image of the same size, or false.
bool PageAndUndo()
{
    // The copies below use one size for both images, so a differing width or height would run past
    // the smaller one.
    RGBABlock const* page = HImage.page;
    RGBABlock const* undo = HImage.undo;
    return page && undo && page->pixels && undo->pixels && page->width == undo->width
           && page->height == undo->height;
}

// Reads the page without a check: callers first make sure that it exists.
std::size_t PagePixels()
{
    // Widened before multiplying, so the product is not formed in int.
    return std::size_t(HImage.page->width) * std::size_t(HImage.page->height);
}

void CacheBudget()
{
    const std::int64_t bytes = GetCacheMemSize();
    // -1 is passed through as it is, since dividing it by 1048576 would give 0, a different
    // answer.
    int value = bytes == -1 ? -1 : int(bytes / 1048576);
    // A negative result from the request leaves the setting as it was; the other requests here are
    // read the same way.
    if (HIntRequest("Cache size (MB)", &value, -1, 2047) < 0)
        return;
    SetCacheMemSize(CacheBudgetForAnswer(value));
    // Follows the new budget, so that the resize works with it.
    ResizeCache();
}

void ProcessorCount()
{
    // The setting every parallel run applies (RunMultiProc applies it again
    // before each of its own runs).
    int value = RunMultiProcProcessorCount();
    if (HIntRequest("Processor", &value, 0, 64) < 0)
        return;
    SetRunMultiProcProcessorCount(value);
}

// Uses the undo image as the target of 25 display merges, so its former content is lost.
void MergeDisplay()
{
    if (!PageAndUndo())
        return;
    HWarn("Bench Merge Display");
    ToolDry(0);
    const double t0 = nOS::CurrentTime();
    for (int i = 0; i < 25; ++i)
        HGetDisplayData(0, 0, HImage.undo->pixels, HImage.page->width, HImage.page->height, 0);
    const double t = nOS::CurrentTime() - t0;
    // Refills undo from the page after the clock has stopped; both then hold the same pixels.
    pixelcpy(HImage.undo->pixels, HImage.page->pixels, int(PagePixels()));
    HWarn(cPrintf(L"Merge Display (25x) %3fs ", t));
}

// Leaves the page equal to the undo image, whatever it held before.
void CopyUndoOntoPage()
{
    if (!PageAndUndo())
        return;
    HWarn(GetLocalString(1414));
    const std::size_t bytes = PagePixels() * 4;
    const double t0 = nOS::CurrentTime();
    for (int i = 0; i < 100; ++i)
        std::memcpy(HImage.page->pixels, HImage.undo->pixels, bytes);
    const double t = nOS::CurrentTime() - t0;
    // For 1000 x 1000 pixels, 4000000 bytes copied 100 times in 0.5 s show as 781250 KB/s.
    HWarn(cPrintf(L"%d KB/s", int(double(bytes) * 100 / t / 1024)));
}

// Measures copies of a block whose size in KB the user chooses, from the start of the page to the
// start of undo.
void CopyBlocks()
{
    if (!PageAndUndo())
        return;
    // The upper bound keeps the chosen block within both images, which have the same size.
    const int limit = CopyBenchLimit(HImage.page->width, HImage.page->height);
    if (limit < 1)
        return; // the page holds less than one block
    std::string const prompt = FillText(GetLocalString(1415), {limit});
    int answer = 0;
    if (HIntRequest(prompt.c_str(), &answer, 1, limit) < 0 || answer < 1)
        return;
    const std::size_t size = std::size_t(answer) * 1024;
    // Moves about 2000000 KB in total whatever the block: 64 KB gives 31250 copies. A block above
    // 2000000 KB would give 0 copies, so at least one is made.
    const int count = 2000000 / answer > 0 ? 2000000 / answer : 1;
    // This copy is not timed; it touches both blocks before the clock starts.
    std::memcpy(HImage.undo->pixels, HImage.page->pixels, size);
    const double t0 = nOS::CurrentTime();
    for (int i = 0; i < count; ++i)
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, size);
    const double t = nOS::CurrentTime() - t0;
    HWarn(cPrintf(L"%d KB/s", int(double(size) * count / t / 1024)));
}

// Times memcpy against pixelcpy row by row through the row pointers, with 100 passes each. The
// page ends up equal to undo.
void CopyRows()
{
    if (!PageAndUndo())
        return;
    HWarn("bench memcpy line");
    ToolDry(0);
    const int w = HImage.page->width, h = HImage.page->height;
    // memcpy counts bytes, 4 to a pixel, while pixelcpy below takes the number of pixels.
    const std::size_t row = std::size_t(w) * 4;
    double t0 = nOS::CurrentTime();
    for (int pass = 0; pass < 100; ++pass)
        for (int y = 0; y < h; ++y)
            std::memcpy(HImage.page->rows[y], HImage.undo->rows[y], row);
    const double first = nOS::CurrentTime() - t0;
    t0 = nOS::CurrentTime();
    for (int pass = 0; pass < 100; ++pass)
        for (int y = 0; y < h; ++y)
            pixelcpy(HImage.page->rows[y], HImage.undo->rows[y], w);
    const double second = nOS::CurrentTime() - t0;
    // KB moved by each loop: 4 bytes a pixel times 100 passes is the 400.
    const double amount = double(w) * h * 400 / 1024;
    HWarn(cPrintf(L"copy %d Bytes:\nmemcpy() %.2f kB/s\nfast_memcpy() %.2f kB/s", int(row), amount / first,
                  amount / second));
}

// The same comparison as CopyRows, but with the whole image as one block, so no time goes into
// stepping through rows.
void CopyWhole()
{
    if (!PageAndUndo())
        return;
    HWarn("bench memcpy");
    ToolDry(0);
    const std::size_t size = PagePixels() * 4;
    double t0 = nOS::CurrentTime();
    for (int i = 0; i < 100; ++i)
        std::memcpy(HImage.page->pixels, HImage.undo->pixels, size);
    const double first = nOS::CurrentTime() - t0;
    t0 = nOS::CurrentTime();
    for (int i = 0; i < 100; ++i)
        pixelcpy(HImage.page->pixels, HImage.undo->pixels, int(PagePixels()));
    const double second = nOS::CurrentTime() - t0;
    const double kb = double(size) / 1024;
    HWarn(cPrintf(L"copy %0.2f kB:\nmemcpy() %.2f kB/s\nfast_memcpy() %.2f kB/s", kb, kb * 100 / first,
                  kb * 100 / second));
}

// Times 25 merges of the current frame's layers, with the page itself as the target.
void MergeLayers()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !PageAndUndo())
        return;
    ToolDry(0);
    const double t0 = nOS::CurrentTime();
    for (int i = 0; i < 25; ++i)
        DUMakeDisplayImageToBlock(HImage.page, project, project->CurrentFrame(), 0);
    const double t = nOS::CurrentTime() - t0;
    HWarn(cPrintf(L"Merge Layers (x25) = %.2f secondes", t));
    // The merges wrote over the page, so it is filled again from undo.
    pixelcpy(HImage.page->pixels, HImage.undo->pixels, int(PagePixels()));
}

void DoubleToInt()
{
    double x = 0;
    long first = 0, second = 0;
    double t0 = nOS::CurrentTime();
    // x climbs from 0 to about 365, so the conversions see many different fractions.
    for (int i = 0; i < 10000000; ++i, x += 3.6494893e-5)
        first += long(x) + long(x + 0.5);
    const double t1 = nOS::CurrentTime() - t0;
    x = 0;
    t0 = nOS::CurrentTime();
    // Truncating first gives the same whole number as the plain cast, both for x and for x + 0.5.
    for (int i = 0; i < 10000000; ++i, x += 3.6494893e-5)
        second += long(__builtin_trunc(x)) + long(__builtin_trunc(x + 0.5));
    const double t2 = nOS::CurrentTime() - t0;
    // The last figure is the difference of the two sums, 0 when both ways agree. Printing it also
    // keeps the loops' results in use.
    HWarnEx("(int) %f, Double2Int() %f  (%d)", t1, t2, int(first - second));
}

void FloatInverse()
{
    float x = 1234.0f;
    double t0 = nOS::CurrentTime();
    // Each step needs the result of the one before, and the final x is shown, so the divisions
    // cannot be skipped as unused.
    for (int i = 0; i < 10000000; ++i)
        x = x + 1 / x;
    const double t1 = nOS::CurrentTime() - t0;
    const float first = x;
    x = 1234.0f;
    t0 = nOS::CurrentTime();
    for (int i = 0; i < 10000000; ++i)
        x = x + 1.0f / x;
    const double t2 = nOS::CurrentTime() - t0;
    HWarnEx("1./x %fs (%g), FloatInv(x) %fs (%g)", t1, double(first), t2, double(x));
}

void Clamp255()
{
    // Volatile, so that each store has to be carried out although the value is never read.
    volatile float sink = 0;
    double t0 = nOS::CurrentTime();
    for (int i = 0; i < 10000000; ++i) {
        // Runs from -200 to 399, so values below, inside and above the range 0 to 255 all occur.
        const float fx = float(i % 600) - 200.0f;
        sink = fx < 0 ? 0 : fx > 255 ? 255 : fx;
    }
    const double t1 = nOS::CurrentTime() - t0;
    t0 = nOS::CurrentTime();
    for (int i = 0; i < 10000000; ++i) {
        const float fx = float(i % 600) - 200.0f;
        // The limits apply before the cast, because converting a float outside the range of
        // unsigned char is undefined.
        sink = float(static_cast<unsigned char>(__builtin_fminf(255.0f, __builtin_fmaxf(0.0f, fx))));
    }
    const double t2 = nOS::CurrentTime() - t0;
    (void)sink;
    HWarnEx("MAXMIN(0, fx ,255) %fs, Norm2Byte(fx) %fs", t1, t2);
}

void RefreshDisplay()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !HImage.page)
        return;
    const double t0 = nOS::CurrentTime();
    for (int i = 0; i < 10; ++i)
        project->RefreshArea(0, 0, HImage.page->width, HImage.page->height, 0);
    HWarnEx("Refresh Display (*10) %f secondes", nOS::CurrentTime() - t0);
}

bool Confirm(char const* question)
{
    // Texts 1001 and 1002 label the two answers; a nonzero result counts as yes.
    return HDemande(question, GetLocalString(1001), GetLocalString(1002));
}

void ProjectSize()
{
    if (cMultiProject* project = cMultiProject::Current())
        HWarn(FillText(GetLocalString(1416), {}, {MemoryAmountText(std::uint64_t(std::max(project->Size(), 0LL)))})
                  .c_str());
}

// Takes the custom brush's image and passes it to formatdata, with a format number chosen by up to
// four questions.
void BrushAsSourceTables()
{
    if (!Confirm("Really ?") || !Confirm("Sure ?"))
        return;
    cb_ImageAnim* brush = GetCustombrush16Anim(&HImage.ToolCtx);
    if (!brush) {
        HWarn("Unlucky !");
        return;
    }
    RGBABlock* image = cb_GetImage(brush, -1);
    if (!image)
        return;
    // Asked only in the branches that call it, the 32 and 256 formats; the other two pass 0.
    auto rle = [] { return HDemande("RLE", " oui ", " non ") ? 1 : 0; };
    if (!HDemande("mode", " 8 ", " 32 ")) {
        // HDemande is zero for the second answer, so this is the " 32 " branch and the next one is
        // " BW ".
        formatdata(image, 32, rle());
    } else if (!HDemande("mode", " couleur ", " BW ")) {
        formatdata(image, 8, 0);
    } else if (HDemande("Alpha", " oui ", " non ")) {
        formatdata(image, 512, 0);
    } else {
        formatdata(image, 256, rle());
    }
}

void StartRecording()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !Confirm("Start Recording ?"))
        return;
    // 1 records the display, 0 the layer.
    const int mode = HDemande("Mode ?", "Display", "Layer") ? 1 : 0;
    if (!MyFileReqStruct || !MyFileReqStruct->Open(false))
        return;
    cFileSystemPath path(MyFileReqStruct->Path());
    // Set before the test below, so that zorro gets the same path that recording will use.
    path.Extension(cWString(L"dip"));
    // A nonzero result ends the command before recording starts.
    if (zorro(path))
        return;
    project->StartRecording(path, mode);
}

void StopRecording()
{
    cMultiProject* project = cMultiProject::Current();
    // The project is tested first, so without one no question is put.
    if (project && Confirm("Stop Recording ?"))
        project->StopRecording();
}

// Measures writing and then reading a 16 MB temporary file, 8 passes each.
void TempFileSpeed()
{
    // The size goes to the file calls as a count of blocks, not of bytes.
    constexpr int kBytes = 16777216, kBlocks = kBytes / kHOSBlockSize;
    char* buffer = HOSAllocBufferTempFile(kBytes);
    if (!buffer)
        return;
    std::memset(buffer, 0, kBytes);
    HWarn("Bench read/write()");
    {
        // Lives to the end of this inner block, so the busy pointer is gone before the buffer is
        // freed.
        cBusyPointer busy;
        char name[4096];
        FaitFileCacheName(GetUniqueID(), name);
        if (HOSFile* file = HOSCreateTempFile(name)) {
            double t0 = nOS::CurrentTime();
            // Each pass starts at 0 again, so the same 16 MB are rewritten rather than the file
            // growing.
            for (int i = 0; i < 8; ++i)
                HOSFlushTempFile(file, 0, buffer, kBlocks);
            const double write = nOS::CurrentTime() - t0;
            t0 = nOS::CurrentTime();
            for (int i = 0; i < 8; ++i)
                HOSReadTempFileBlock(file, 0, buffer, kBlocks);
            const double read = nOS::CurrentTime() - t0;
            HOSCloseTempFile(file);
            // 8 passes of 16 MB make 128 MB; a write time of 2 s shows as 64.
            HWarnEx("write() %3fs MB/s\nread() %3fs MB/s ", 128 / write, 128 / read);
        }
    }
    // Reached also when the file could not be created, so the buffer is released either way.
    HOSFreeBufferTempFile(buffer);
}

void LimitAlpha()
{
    if (!HImage.page || !HImage.page->pixels)
        return;
    // Source and target are the same pixels: the page is changed in place.
    TestLimiteAlpha(HImage.page->pixels, HImage.page->pixels, int(PagePixels()));
    ReDrawAll();
}

void RedrawSpeed()
{
    HWarn(GetLocalString(1410));
    const double t0 = nOS::CurrentTime();
    for (int i = 0; i < 10; ++i) {
        ReDrawAll();
        WaitMove(0);
    }
    // Ten redraws in 0.5 s show as 20; the time spent in WaitMove is included.
    HWarn(cPrintf(L"redraw screen %3f screen/s", 10 / (nOS::CurrentTime() - t0)));
}

// Copies the page to the screen passes times in pieces of pieceW x pieceH (0:
// the whole width or height) and shows the rate; the screen is redrawn after.
void PageToScreenSpeed(int text, int passes, int pieceW, int pieceH)
{
    HScreen* screen = HImage.screen;
    if (!screen || !HImage.page || !HImage.page->pixels)
        return;
    HWarn(GetLocalString(text));
    // Only the area that both the screen and the page cover is copied.
    const int w = std::min(screen->width, HImage.page->width), h = std::min(screen->height, HImage.page->height);
    if (w < 1 || h < 1)
        return;
    // The 0 must be replaced here, as it would otherwise be the loop step below and never advance.
    const int pw = pieceW ? pieceW : w, ph = pieceH ? pieceH : h;
    const double t0 = nOS::CurrentTime();
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; y += ph)
            for (int x = 0; x < w; x += pw)
                HClipBlockScreen(HImage.page, x, y, screen, x, y, std::min(pw, w - x), std::min(ph, h - y));
        WaitMove(0);
    }
    const double t = nOS::CurrentTime() - t0;
    HWarn(cPrintf(L"%d KPixel/s", int(double(w) * h * passes / t / 1024)));
    ReDrawAll();
}

void SaveWorkBlock()
{
    // Without a project or its mWork block nothing is written. The name has no folder, so the file
    // goes to the process's current directory.
    cMultiProject* project = cMultiProject::Current();
    // A file that cannot be written is said by the writer: nothing else follows.
    if (project && project->mWork)
        (void)SauveFibo("test.dip", project->mWork);
}

// Draws the 256 character codes onto the page as 16 rows of 16, each row led by its first code.
void CharacterChart()
{
    RGBABlock* page = HImage.page;
    if (!page || !page->pixels)
        return;
    ToolDry(0);
    const int x2 = page->width - 1, y2 = page->height - 1;
    for (int r = 0; r < 256; r += 16) {
        char label[8];
        std::snprintf(label, sizeof label, "%3d:", r);
        HTextClipTrans(page, 5, r + 8, cWString(label, cWString::eDefault), APen, 0, 0, x2, y2);
        for (int c = r; c < r + 16; ++c) {
            const char one[2] = {char(c), 0};
            // Code 65 is in the row r = 64 at column 1, so it is drawn at x 66, y 72.
            HTextClipTrans(page, 50 + 16 * (c - r), r + 8, cWString(one, cWString::eDefault), APen, 0, 0, x2, y2);
        }
    }
    // Called for the whole page once the drawing is complete, before the display is refreshed.
    FaitSizeUndo(0, 0, page->width, page->height);
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
}

} // namespace

std::int64_t CacheBudgetForAnswer(int answer)
{
    // Any negative answer becomes -1; 512 becomes 536870912 bytes.
    return answer < 0 ? -1 : std::int64_t(answer) * 1048576;
}

// The whole KB that an image of w x h pixels holds, at 4 bytes a pixel.
int CopyBenchLimit(int w, int h)
{
    if (w < 1 || h < 1)
        return 0;
    // 1920 x 1080 gives 8100, while 10 x 10 has only 400 bytes and gives 0. The 64-bit product is
    // cut to the int range below.
    const std::int64_t kb = std::int64_t(w) * h * 4 / 1024;
    return kb > 0x7fffffff ? 0x7fffffff : int(kb);
}

void GereCtrlD()
{
    int value = 0;
    // Accepting the initial 0 runs command 0; only a negative result runs nothing.
    if (HIntRequest("Magic Number", &value, 0, 0x7FFFFFFF) >= 0)
        MagicNumber(value);
}

// Numbers without a case do nothing.
void MagicNumber(int n)
{
    switch (n) {
    case 0: CacheBudget(); break;
    case 1: ProjectSize(); break;
    case 2: BrushAsSourceTables(); break;
    case 4: BenchPanel(); break;
    case 7: StartRecording(); break;
    case 8: StopRecording(); break;
    case 9: TempFileSpeed(); break;
    case 10: OpenMenuAnimator(); break;
    case 11: SetZoomAARatio(); break;
    case 14: Feu(); break;
    case 19: gMagicBlend = gMagicBlend ? 0 : 1; break;
    case 20: ProcessorCount(); break;
    case 22: HReq::RedrawAll(); break;
    case 23: Heaven(); break;
    case 31: MergeDisplay(); break;
    case 32: RedrawSpeed(); break;
    case 33: PageToScreenSpeed(1411, 50, 0, 0); break;
    case 34: CopyUndoOntoPage(); break;
    case 35: CopyBlocks(); break;
    case 36: PageToScreenSpeed(1412, 10, 0, 1); break;
    case 37: PageToScreenSpeed(1413, 5, 1, 0); break;
    case 38: CopyRows(); break;
    case 39: CopyWhole(); break;
    case 42: stars(); break;
    case 99: LimitAlpha(); break;
    // Flips one bit and keeps the others: 1 becomes 3, and 3 becomes 1 again.
    case 663: MemStat ^= 2; break;
    case 664:
        // Calls again until the result is 0; the call itself does the work, so the body is empty.
        while (PrepareCacheFile() != 0) {
        }
        break;
    case 1202: MergeLayers(); break;
    case 1210: LPSetSoundPlayLength(); break;
    // Swaps 0 and 1.
    case 1999: QuorvelDBG = 1 - QuorvelDBG; break;
    case 2048: DoubleToInt(); break;
    case 2049: FloatInverse(); break;
    case 2050: Clamp255(); break;
    case 2301:
    case 3878: OpenFilter_Convol(); break;
    case 4096: RefreshDisplay(); break;
    case 4097: SaveWorkBlock(); break;
    case 8888: CharacterChart(); break;
    default: break;
    }
}
