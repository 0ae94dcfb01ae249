/*
 * Builds the requester that runs the rows of BenchList, shows their results and saves them. The
 * row index k ties the parts together: a gadget id is a base plus k, and the click handler
 * subtracts the base to get back to the row. Results are kept in the table and not in the panel,
 * so they outlast a closed panel, show again when it is reopened and can be saved without it.
 * BenchReq remembers the one open panel, which is looked up again after each benchmark before its
 * gadgets are touched.
 */
#include "app/benchpanel.h"

#include "app/benchmarks.h"
#include "app/programreaders.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/runmultiproc.h"
#include "core/savefailure.h"
#include "core/unreadconfig.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "formats/imagefilename.h"
#include "platform/stopflags.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/busypointer.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

// The order here is also the order on the panel and of the keys in the saved file, and each name
// is the key itself, so renaming a row changes its key. The loops run to kBenchCount and do not
// look for the null row, so the count and the rows must change together.
BenchEntry BenchList[kBenchCount + 1] = {
    {"Layer Blending", Bench_LayerBlendingCPU, nullptr},
    {"Layer Blending MMX", Bench_LayerBlendingMMX, nullptr},
    {"Pixel Blending", Bench_PixelBlendingCPU, nullptr},
    {"Pixel Blending MMX", Bench_PixelBlendingMMX, nullptr},
    {"PixelCompress", Bench_PixelCompress, nullptr},
    {"Pixel RLE Blending", Bench_PixelBlendingRLE_CPU, nullptr},
    {"Pixel RLE Blending MMX", Bench_PixelBlendingRLE_MMX, nullptr},
    {"MT GaussianBlur", Bench_GaussianBlur, nullptr},
    {"MT StretchImage", Bench_StretchImage, nullptr},
    {"MT PersWrap", Bench_PersWrap, nullptr},
    {"ScreenCopy", Bench_ScreenCopy, nullptr},
    {"ScreenCopyHorizontal", Bench_ScreenCopyHorizontal, nullptr},
    {"ScreenCopyVertical", Bench_ScreenCopyVertical, nullptr},
    {"MemCopy", Bench_MemCopyLargeStd, nullptr},
    {"MemCopy Medium", Bench_MemCopyMedium, nullptr},
    {"MemCopy Small", Bench_MemCopySmall, nullptr},
    {"MemCopy XSmall", Bench_MemCopyXSmall, nullptr},
    {"MemCopy Vertical", Bench_MemcpyVertical, nullptr},
    {"Sqrt(int)", Bench_FastSqrt, nullptr},
    {"Double2Int", Bench_Double2Int, nullptr},
    {"FastDouble2Int", Bench_FastDouble2Int, nullptr},
    {"ByteMultiply", Bench_ByteMultiply, nullptr},
    {"FastByteMultiply", Bench_FastByteMultiply, nullptr},
    {nullptr, nullptr, nullptr},
};

namespace {

// The last three are bases to which the row is added: row 4 has the name gadget 1004, the button
// 2004 and the result 3004. The bases lie 1000 apart, so the ranges stay apart as long as there
// are no more than 1000 rows.
enum : int {
    kBenchThread = 30,
    kBenchThreadSlider = 40,
    kBenchAll = 20,
    kBenchSave = 50,
    kBenchName = 1000,
    kBenchApply = 2000,
    kBenchResult = 3000,
};

HReq* BenchReq = nullptr;
cFileBrowser* sgBenchBrowser = nullptr;

// The open panel, or null (also when its requester went without a close message).
HReq* OpenBenchReq()
{
    // IsValidReq comes first, so that messageFunction is not read through a pointer to a requester
    // that is gone. The comparison then rejects another requester that has come to live at the
    // same address.
    return IsValidReq(BenchReq) && BenchReq->messageFunction == AIBenchMsg ? BenchReq : nullptr;
}

// Shows the count read back from RunMultiProc and not the one asked for, so the gadget also
// corrects a value that was raised to 1.
void ShowBenchThreads(HReq* req)
{
    AISetTextButton(req, kBenchThread, cPrintf(L"%d", RunMultiProcProcessorCount()));
}

void BenchSave()
{
    // Made by the first save and used again by later ones.
    if (!sgBenchBrowser)
        sgBenchBrowser = new cFileBrowser(cWString());
    cWString path;
    if (!FileBrowser_OpenSave(sgBenchBrowser, path, cWString(L"Save Benchmarks")))
        return;
    cMBString utf8(path, cWString::eUTF8);
    // The 8 spare bytes hold the terminating zero copied below and the 4 characters of ".txt",
    // which FaitExtension may add in place.
    std::vector<char> name(std::size_t(utf8.Length()) + 8);
    std::memcpy(name.data(), utf8.Chars(), std::size_t(utf8.Length()) + 1);
    if (!FaitExtension(name.data(), name.size(), ".txt"))
        return;
    (void)SaveBenchResults(cWString(name.data(), cWString::eUTF8)); // a failure is said by it
}

} // namespace

void SetBenchProcessorCount(int count)
{
    // Counts of 0 and below become 1: at one processor, a step of -1 gives max(1, 0) = 1.
    SetRunMultiProcProcessorCount(std::max(1, count));
}

void RunBench(int k)
{
    if (k < 0 || k >= kBenchCount)
        return;
    // The panel is optional: without one the benchmark runs all the same and its text is only kept
    // in the table.
    HReq* req = OpenBenchReq();
    // The stars replace the old result while the benchmark runs.
    if (req)
        AISetTextButton(req, kBenchResult + k, cWString("**********************", cWString::eDefault));
    char text[kBenchResultSize] = {};
    BenchList[k].function(text);
    // Ends the text in the last byte, so that strlen stays inside the buffer even when a benchmark
    // has filled all 256 bytes.
    text[kBenchResultSize - 1] = 0;
    // The table owns its texts. On the first run the pointer is null and delete[] does nothing; a
    // later run frees the text before.
    delete[] BenchList[k].result;
    BenchList[k].result = new char[std::strlen(text) + 1];
    std::strcpy(BenchList[k].result, text);
    // Asked again because the panel may have been closed or replaced while the benchmark ran.
    if (req && OpenBenchReq() == req)
        AISetTextButton(req, kBenchResult + k, cWString(text, cWString::eDefault));
}

bool SaveBenchResults(cWString const& path)
{
    cFileConfig file{cFileSystemPath(path)};
    const cWString section(L"BenchMark");
    // Rows that have not been run since the program started have a null result and write no key.
    for (int k = 0; k < kBenchCount; ++k)
        if (BenchList[k].result)
            file.Set(section, cWString(BenchList[k].name, cWString::eDefault),
                     cWString(BenchList[k].result, cWString::eDefault));
    file.Set(section, cWString(L"CPU"), cPrintf(L"%d", RunMultiProcProcessorCount()));
    // Null means success. An error object belongs to this function, which has to delete it before
    // returning.
    if (cError* error = file.SaveFile()) {
        // A file not read whole was said when it was read.
        if (!SaidNotReadWhole(file))
            WarnSaveFailed(file.Path().Chars(), file.SaveError());
        cError::Delete(error);
        return false;
    }
    return true;
}

int AIBenchMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        BenchReq = req;
        break;
    case kAIMsgAskClose:
        BenchReq = nullptr;
        break;
    case kAIMsgMiniSlider:
        if (data && static_cast<AIGadgetMsg*>(data)->id == kBenchThreadSlider) {
            // The slider sends a step and not a value: 4 processors and a step of -1 give 3.
            SetBenchProcessorCount(RunMultiProcProcessorCount() + static_cast<AIGadgetMsg*>(data)->step);
            ShowBenchThreads(req);
        }
        break;
    case kAIMsgKey:
        if (data) {
            cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
            // An empty key text gives 0, which matches none of the keys below. 13 is Return and 27
            // is Escape.
            const unsigned key = keys.Length() > 0 ? unsigned(keys.Chars()[0]) : 0;
            if (key == 13 || key == 'Q' || key == 'q' || key == 27)
                AICloseReq(req);
        }
        break;
    case kAIMsgGadgetUp: {
        const int id = data ? static_cast<AIGadgetMsg*>(data)->id : 0;
        if (id == kBenchThread) {
            // The whole int range is let through here because SetBenchProcessorCount sets the
            // lower limit; the redraw then turns a typed 0 into 1.
            SetBenchProcessorCount(AITextButtonInt(req, kBenchThread, INT_MIN, INT_MAX));
            ShowBenchThreads(req);
        } else if (id == kBenchAll) {
            cBusyPointer busy;
            // Reset before the loop, so that a stop left over from earlier work is not carried
            // into this run.
            stop = 0;
            // The panel is checked before each row, since it may close during one; the rows that
            // remain are then not run.
            for (int k = 0; k < kBenchCount && IsValidReq(req); ++k) {
                RunBench(k);
                // Asked after a row and not before it, so a break keeps the results of the rows
                // already finished.
                if (TraceWork(0, 0))
                    break;
            }
        } else if (id >= kBenchApply && id < kBenchApply + kBenchCount) {
            cBusyPointer busy;
            RunBench(id - kBenchApply);
        } else if (id == kBenchSave) {
            BenchSave();
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

HReq* BenchPanel()
{
    if (HReq* open = OpenBenchReq()) {
        HWindowToFront(open);
        return open;
    }
    // One line of 20 pixels per row plus 60 for the lines above and below: 23 rows give a height
    // of 520.
    HReq* req = AIOpenReq(420, 20 * kBenchCount + 60, 0, 0, 20, "Bench", AIBenchMsg);
    if (!req)
        return nullptr;
    BenchReq = req;
    AIAddTextButton(req, kBenchThread, 90, 5, 63, "Thread");
    ShowBenchThreads(req);
    AIAddMiniSlider(req, kBenchThreadSlider, 156, 5, "");
    for (int k = 0; k < kBenchCount; ++k) {
        const int y = 25 + 20 * k;
        AIAddFlatButton(req, kBenchName + k, 9, y, 151, 0, "");
        // The name goes through "%s", so a percent sign in it would be shown as it is.
        AISetButtonName(req, kBenchName + k, 2, "%s", BenchList[k].name);
        AIAddActionButton(req, kBenchApply + k, 160, y, 47, 0, "Apply");
        AIAddTextButton(req, kBenchResult + k, 210, y, 200, "");
        AILockTextButton(req, kBenchResult + k, 1);
        if (BenchList[k].result)
            AISetTextButton(req, kBenchResult + k, cWString(BenchList[k].result, cWString::eDefault));
    }
    // The line after the last row: with 23 rows y is 485.
    const int y = 25 + 20 * kBenchCount;
    AIAddActionButton(req, kBenchAll, 9, y, 70, 0, "All");
    AIAddDialogButton(req, kBenchSave, 85, y, 50, 0, "Save");
    AILockReq(req);
    return OpenBenchReq();
}

// The results file the bench panel adds its results to.
cSettingsReader BenchResultsReader()
{
    // The text uses the section and a key that SaveBenchResults writes, so a change of either
    // there belongs here too.
    return cSettingsReader{
        "bench results file", "[BenchMark]\nCPU=4\n",
        [](std::string const& folder) { return PlaceIn(folder, "bench.txt"); },
        // The cross judges the file left.
        [](char const* path) { (void)SaveBenchResults(cWString(path, cWString::eUTF8)); }};
}
