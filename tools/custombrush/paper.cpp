/*
 * Turns an image into grey values and tiles them over the page as a grain. A load reads the file,
 * inverts it if asked, averages its channels and lifts the result by the hardness; the outcome
 * stays in sgSource. RefaitPapier then builds the page-sized grain from it with the current scale,
 * angle and mirroring. A new hardness or inversion therefore needs the file again, while new
 * geometry needs a rebuild from sgSource. A non-null HImage.paper means the paper is on, and
 * dropping the grain leaves sgSource ready for the next switch-on.
 */
#include "tools/custombrush/paper.h"

#include "blend/perspectivetile.h"
#include "blend/toolcontext.h"
#include "core/array.h"
#include "core/clocale.h"
#include "core/fileutils.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "formats/formatshooks.h"
#include "formats/imageinfo.h"
#include "formats/loadimage.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/workgauge.h"
#include "raster/blocklimits.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/paperpanel.h"
#include "tools/custombrush/rowjob.h"
#include "tools/newfoncdraw.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"
#include "tools/toolreaders.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

std::vector<PaperEntry> sgPapers;
int Selected = 0;
int Hardness = 100;
int Invert = 0;
double gPaperSize = 1.0;
double gPaperAngle = 0.0;
bool gPaperFlipX = false;
bool gPaperFlipY = false;

namespace {

constexpr wchar_t kSection[] = L"Paper";

// Owned here, at the size of the loaded image and not of the page. It outlives the grain, so
// RefaitPapier can build a new one without reading a file.
ByteBlock* sgSource = nullptr; // the paper's grey values
// Set after a scan even when it found nothing; ScanPapier(0) then answers from sgPapers.
bool sgScanned = false;


// The grain leaves HImage and every drawing context before it is freed.
void DropGrain()
{
    ByteBlock* old = HImage.paper;
    HImage.paper = nullptr;
    // A context is cleared when it still points at this grain; another block it may hold stays in
    // place.
    if (HImage.ToolCtx.Paper == old)
        HImage.ToolCtx.Paper = nullptr;
    if (NewFoncDraw* shape = HImage.CurrentShape; shape && shape->Context && shape->Context->Paper == old)
        shape->Context->Paper = nullptr;
    FreeByteBlock(old);
}

// The drawing context borrows the block that HImage.paper holds and DropGrain frees. Both must
// receive the same pointer, or DropGrain would not recognise the context's copy.
void HandGrain(ByteBlock* grain)
{
    HImage.paper = grain;
    HImage.ToolCtx.Paper = grain;
    ToolDry(6);
}

// False without a current project, so RegenerateDisplay then does nothing.
bool ShowsPaper()
{
    cMultiProject* p = cMultiProject::Current();
    return p && (p->mBackgroundFlags & 0x4000);
}

void RegenerateDisplay()
{
    if (ShowsPaper())
        PUGenerateDisplay(1);
}

// Division by 255 rounded to nearest, without a divide, for products up to 255 x 255. For t = 127,
// v is 255 and the result 0; for t = 128, v is 256 and (256 + 1) >> 8 gives 1; for t = 65025 the
// result is 255.
unsigned Div255(unsigned t)
{
    unsigned const v = t + 128;
    return (v + (v >> 8)) >> 8;
}

std::string Format(char const* format, ...) __attribute__((format(printf, 1, 2)));
// The result is cut at 127 characters by the buffer, which is enough for the short numbers stored
// here.
std::string Format(char const* format, ...)
{
    char b[128];
    nOS::cCLocale c;
    va_list args;
    va_start(args, format);
    std::vsnprintf(b, sizeof b, format, args);
    va_end(args);
    return b;
}

// The default takes the same text form as a stored value, so the callers parse both alike. The
// last byte is forced to zero so that a full buffer still ends as a string.
std::string LoadKey(wchar_t const* key, std::string const& def)
{
    char b[256];
    nPlatformHooks::LoadPrefString(kSection, key, b, cWString(def.c_str(), cWString::eDefault), int(sizeof b));
    b[sizeof b - 1] = 0;
    return b;
}

int LoadInt(wchar_t const* key, int def)
{
    return TextInt(LoadKey(key, Format("%d", def)).c_str());
}

double LoadReal(wchar_t const* key, double def)
{
    std::string const text = LoadKey(key, Format("%f", def));
    char const* end = nullptr;
    // Text without a leading number leaves end at its start; that and an infinite or NaN value
    // both fall back to def, so neither reaches the tiling geometry.
    double const v = TextReal(text.c_str(), &end, -HUGE_VAL, HUGE_VAL);
    return end == text.c_str() || !std::isfinite(v) ? def : v;
}

void SaveKey(wchar_t const* key, std::string const& value)
{
    nPlatformHooks::SavePrefString(kSection, key, cWString(value.c_str(), cWString::eDefault));
}

} // namespace

// The icon changes owner: clearing it in the other entry keeps the two destructors from freeing it
// twice. The path is copied, so the other entry still has its own.
PaperEntry::PaperEntry(PaperEntry&& other) noexcept
    : path(other.path), icon(other.icon), width(other.width), height(other.height)
{
    other.icon = nullptr;
}

PaperEntry& PaperEntry::operator=(PaperEntry&& other) noexcept
{
    // Without this test a self-assignment would free the icon and then keep the dangling pointer
    // for a moment before losing it.
    if (this != &other) {
        rgbablock_free(icon);
        path = other.path;
        icon = other.icon;
        width = other.width;
        height = other.height;
        other.icon = nullptr;
    }
    return *this;
}

PaperEntry::~PaperEntry()
{
    rgbablock_free(icon);
}

ByteBlock* PaperSource()
{
    return sgSource;
}

std::string PaperFolder()
{
    std::string const home = nToolHooks::ConfigHome();
    return home.empty() ? home : home + "/papers";
}

namespace {

// The paper of the entry's file: 1 when it became the paper, 0 when it was
// refused (the previous paper stays, the reason said once).
int LoadPaperEntry(PaperEntry const& e)
{
    // Read at the size the file's bytes and the budget carry, into a block of its
    // own.
    RGBABlock* block = LoadOutsideBlock(e.path.Chars());
    if (!block)
        return 0;
    std::size_t const n = std::size_t(block->width) * std::size_t(block->height);
    for (std::size_t i = 0; i < n; ++i) {
        // Inversion comes before the grey average and the hardness lift, so it reverses the image
        // and not the lifted range. Alpha, the low byte, is set to 255 in both cases; the stored
        // colours count even where the image was transparent.
        Pixel const p = block->pixels[i];
        block->pixels[i] = Invert ? nPixel::Make(255, 255 - nPixel::Red(p), 255 - nPixel::Green(p),
                                                 255 - nPixel::Blue(p))
                                  : (p | 0xffu);
    }
    // Hardness becomes the darkest grey the paper may have: 100 gives floor 0, 50 gives 50 * 255 /
    // 100 = 127, and 0 gives 255, a flat white.
    FaitPapierFromBlock(block, (100 - std::clamp(Hardness, 0, 100)) * 255 / 100);
    RegenerateDisplay();
    rgbablock_free(block);
    return 1;
}

} // namespace

// The paper panel's load of a file the user chose in its list.
cPanelLoad PaperLoad()
{
    // The file need not be in sgPapers: a temporary entry carries its path, and Selected keeps its
    // value.
    return cPanelLoad{"paper", [](char const* path) {
        PaperEntry e;
        e.path = cFileSystemPath(cWString(path, cWString::eUTF8));
        return LoadPaperEntry(e);
    }};
}

int ScanPapier(int force)
{
    if (!force && sgScanned)
        return int(sgPapers.size());
    int const busy = nWorkGauge::PushBusy();
    // Clearing the list frees the thumbnails its entries own, so references into sgPapers do not
    // survive a scan. Selected is left as it is and may lie past the new end; LoadPapier checks
    // for that.
    sgPapers.clear();
    std::string const folder = PaperFolder();
    if (!folder.empty()) {
        cFileSystemPath dir(cWString(folder.c_str(), cWString::eUTF8));
        cArray<cWString> names;
        nOS::nFileUtils::Directory(dir, names);
        for (int i = 0; i < names.Count(); ++i) {
            PaperEntry e;
            e.path = dir + names[i];
            if (nOS::nFileUtils::Type(e.path) != 3)
                continue;
            // The file-information cache; without it the readers' own test.
            ImageInfo info;
            int w = 0, h = 0, kind = -1;
            // The second lookup runs when the first fails. A file that neither knows, or whose
            // width or height is not positive, stays out of the list.
            if (nToolHooks::FileFullInfo(e.path.WString(), &info)) {
                w = info.width;
                h = info.height;
            } else if (!nFormatsHooks::GetCacheFileInfo(e.path.Chars(), &w, &h, &kind)) {
                continue;
            }
            if (w > 0 && h > 0) {
                e.width = w;
                e.height = h;
                sgPapers.push_back(std::move(e));
            }
        }
    }
    sgScanned = true;
    nWorkGauge::PopBusy(busy);
    return int(sgPapers.size());
}

int LoadPapier(int index)
{
    // An empty list is scanned again at each call, even after an earlier scan, so papers added
    // since then are found.
    if (sgPapers.empty())
        ScanPapier(1);
    if (index < 0 || index >= int(sgPapers.size()))
        return 0;
    LoadPaperEntry(sgPapers[std::size_t(index)]);
    return 1;
}

int FaitPapierFromBlock(RGBABlock const* image, int floor)
{
    if (!image)
        return 0;
    // The new block is filled before the old grain and source are released, so a refused
    // allocation leaves the previous paper working.
    ByteBlock* grey = AllocByteBlock(image->width, image->height);
    if (!grey || !grey->samples) {
        FreeByteBlock(grey);
        WarnMemoryRefused(std::uint64_t(image->width) * std::uint64_t(image->height), image->width, image->height);
        return 0;
    }
    unsigned const f = unsigned(std::clamp(floor, 0, 255));
    RunRows(0, image->height - 1, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel const* s = image->rows[y];
            std::uint8_t* d = grey->rows[y];
            for (int x = 0; x < image->width; ++x) {
                unsigned const v = (nPixel::Red(s[x]) + nPixel::Green(s[x]) + nPixel::Blue(s[x])) / 3;
                // Maps 0..255 onto f..255. With f = 127, a grey of 100 becomes 100 * 128 / 255 +
                // 127 = 177, while 255 stays 255.
                d[x] = std::uint8_t(v * (255 - f) / 255 + f);
            }
        }
    });
    DropGrain();
    FreeByteBlock(sgSource);
    sgSource = grey;
    return RefaitPapier();
}

// The angle is in radians. At a quarter turn (1, 0) goes to (0, -1), which is upwards where rows
// are counted downwards.
cPoint2D Rotate(double angle, cPoint2D const& p)
{
    double const c = std::cos(angle), s = std::sin(angle);
    return {p.x * c + p.y * s, p.y * c - p.x * s};
}

int RefaitPapier()
{
    ToolDry(6);
    DropGrain();
    // Having no source counts as success: the grain is already gone, and the paper is simply off.
    if (!sgSource) {
        ToolDry(6);
        return 1;
    }
    int const W = HImage.width, H = HImage.height;
    ByteBlock* grain = W > 0 && H > 0 ? AllocByteBlock(W, H) : nullptr;
    if (!grain || !grain->samples) {
        FreeByteBlock(grain);
        ToolDry(6);
        WarnMemoryRefused(std::uint64_t(std::max(W, 0)) * std::uint64_t(std::max(H, 0)), W, H);
        return 0;
    }
    cMultiProject* project = cMultiProject::Current();
    // Heights are divided by the pixel ratio after the rotation, so the turn happens in square
    // units. A missing project or a ratio that is not positive counts as 1.
    double const ratio = project && project->mPixelRatio > 0 ? project->mPixelRatio : 1.0;
    double const a = gPaperAngle * std::numbers::pi / 180.0;
    double const size = std::clamp(gPaperSize, kPaperSizeMin, kPaperSizeMax);
    double w = sgSource->width * size, h = sgSource->height * size;
    // A negative extent swaps opposite corners, which mirrors the tile about its centre without
    // moving it.
    if (gPaperFlipX)
        w = -w;
    if (gPaperFlipY)
        h = -h;
    cPoint2D const corners[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    cPoint2D p[4];
    for (int i = 0; i < 4; ++i) {
        cPoint2D const r = Rotate(a, corners[i]);
        // One copy of the source is centred on the page. A 200 x 100 paper at size 0.5 on a 1000 x
        // 800 page, unrotated and with ratio 1, spans (450, 375) to (550, 425); the wrapping tile
        // repeats it from there.
        p[i] = {W / 2.0 + r.x, r.y / ratio + H / 2.0};
    }
    cPerspectiveWrappingByteTile(sgSource, grain, p[0], p[1], p[2], p[3], true, nField::kFrame);
    HandGrain(grain);
    return 1;
}

void EnlevePapier()
{
    DropGrain();
}

namespace {

// The chosen paper loaded; with none to load (no paper found, or a choice past
// the list) the user is told where papers come from.
void LoadChosenPaper()
{
    // LoadPapier answers 0 for an index outside the list, not for a refused file, so this message
    // does not follow a failed read.
    if (!LoadPapier(Selected))
        HWarn(cWString(GetLocalString(22725), cWString::eDefault) + L"\n" +
              cWString(PaperFolder().c_str(), cWString::eUTF8));
}

} // namespace

int ChangePapierFlag()
{
    ToolDry(65542);
    if (HImage.paper) {
        EnlevePapier();
    } else if (sgSource) {
        RefaitPapier();
    } else {
        // This branch returns early because LoadPaperEntry already regenerates the display after a
        // successful load.
        LoadChosenPaper();
        ToolDry(6);
        return HImage.paper != nullptr;
    }
    RegenerateDisplay();
    ToolDry(6);
    // The grain is tested and not sgSource, since the rebuild can fail for lack of memory while
    // the source remains.
    return HImage.paper != nullptr;
}

int ActivatePapier()
{
    // Taken before the load below, which may create the source; the answer concerns the state on
    // entry.
    bool const had = sgSource != nullptr;
    ToolDry(65542);
    if (had) {
        RefaitPapier();
        RegenerateDisplay();
    } else {
        LoadChosenPaper();
    }
    ToolDry(6);
    return had ? 1 : 0;
}

void BlendPapierBehind(RGBABlock* image)
{
    ByteBlock const* grain = HImage.paper;
    // The loops index both blocks by the same x and y, so a grain built for another page size must
    // not be used.
    if (!grain || !grain->samples || !image || !image->pixels || image->width != grain->width
        || image->height != grain->height)
        return;
    cMultiProject* project = cMultiProject::Current();
    int const flags = project ? project->mBackgroundFlags : 0;
    bool const checker = (flags & cMultiProject::kBackgroundChecker) != 0;
    // White stands in when there is no project or it has neither a plain colour nor a checker
    // background.
    Pixel const a = project && (flags & (cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker))
                        ? project->mBackground1
                        : nPixel::Make(255, 255, 255, 255);
    Pixel const b = checker ? project->mBackground2 : a;

    // Each colour darkened by every alpha-and-grain weight t (0 to 255), added
    // to a premultiplied pixel: channels at their shifts, alpha set to 255.
    struct Table {
        Pixel add[256];
    };
    auto fill = [](Table& table, Pixel c) {
        // Alpha is added as 0, so the sum cannot carry out of the low byte into the neighbouring
        // channel; the final OR sets it to 255.
        for (unsigned t = 0; t < 256; ++t)
            table.add[t] = nPixel::Make(0, Div255(nPixel::Red(c) * t), Div255(nPixel::Green(c) * t),
                                        Div255(nPixel::Blue(c) * t));
    };
    Table ta, tb;
    fill(ta, a);
    if (checker)
        fill(tb, b);
    // The weight of alpha and grain: (255 - alpha) x ((g + 255) / 2) / 255.
    static unsigned char const* weights = [] {
        static unsigned char w[256 * 256];
        for (unsigned al = 0; al < 256; ++al)
            for (unsigned g = 0; g < 256; ++g)
                w[al * 256 + g] = static_cast<unsigned char>(Div255((255 - al) * ((g + 255) / 2)));
        return w;
    }();
    int const width = image->width;
    RunRows(0, image->height - 1, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel* row = image->rows[y];
            std::uint8_t const* g = grain->rows[y];
            for (int x = 0; x < width; ++x) {
                Pixel const p = row[x];
                unsigned const al = nPixel::Alpha(p);
                if (al == 255)
                    continue;
                unsigned const t = weights[al * 256 + g[x]];
                // Squares of 16 x 16 pixels alternate: (20, 5) gives 1 ^ 0 = 1 and takes tb, (20,
                // 20) gives 0 and takes ta. The checker test comes first because tb is left
                // unfilled without it.
                Table const& table = checker && (((x >> 4) ^ (y >> 4)) & 1) ? tb : ta;
                // Channels never overflow: colour <= alpha for premultiplied pixels.
                row[x] = (p + table.add[t]) | 0xffu;
            }
        }
    });
}

// The pointer and the scan flag are reset as well, so a later load or scan starts afresh.
void FreePapier()
{
    DropGrain();
    FreeByteBlock(sgSource);
    sgSource = nullptr;
    sgPapers.clear();
    sgScanned = false;
}

void LoadPapierPrefs()
{
    LoadPaperPanelPrefs();
    Selected = LoadInt(L"Selected", Selected);
    gPaperSize = std::clamp(LoadReal(L"Size", gPaperSize), kPaperSizeMin, kPaperSizeMax);
    gPaperAngle = LoadReal(L"Angle", gPaperAngle);
    gPaperFlipX = LoadInt(L"FlipX", gPaperFlipX ? 1 : 0) != 0;
    gPaperFlipY = LoadInt(L"FlipY", gPaperFlipY ? 1 : 0) != 0;
    Hardness = std::clamp(LoadInt(L"Hardness", Hardness), 0, 100);
    std::string const invert = LoadKey(L"Invert", Invert ? "Yes" : "No");
    Invert = !invert.empty() && (invert[0] == 'y' || invert[0] == 'Y');
    // The settings above must be read first, because switching on loads the chosen paper with
    // them. A stored 0 does not switch off a paper that is already on.
    if (LoadInt(L"Active", HImage.paper ? 1 : 0) != 0) {
        if (!HImage.paper)
            ChangePapierFlag();
        nToolHooks::Bar_Paper_Change();
    }
    if (strcasecmp(LoadKey(L"Display", "OFF").c_str(), "ON") == 0) {
        nToolHooks::StartupScreen_Text(cWString(L"Papers"));
        OpenEditPaper();
    }
}

void SavePapierPrefs()
{
    // Written before the panel closes, since CloseEditPaper clears the pointer that PaperPanelOpen
    // tests.
    SaveKey(L"Display", PaperPanelOpen() ? "ON" : "OFF");
    CloseEditPaper();
    SavePaperPanelPrefs();
    SaveKey(L"Selected", Format("%d", Selected));
    SaveKey(L"Hardness", Format("%d", Hardness));
    SaveKey(L"Invert", Invert ? "Yes" : "No");
    SaveKey(L"Size", Format("%f", gPaperSize));
    SaveKey(L"Angle", Format("%f", gPaperAngle));
    SaveKey(L"FlipX", gPaperFlipX ? "1" : "0");
    SaveKey(L"FlipY", gPaperFlipY ? "1" : "0");
    SaveKey(L"Active", HImage.paper ? "1" : "0");
    // Frees the thumbnails with the entries; clearing the flag makes the next ScanPapier read the
    // folder again.
    sgPapers.clear();
    sgScanned = false;
}
