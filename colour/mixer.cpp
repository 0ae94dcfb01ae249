/*
 * Manages the mixer pages, which are images kept in MixList and stored as files in the mixers
 * folder, and paints on them with a brush that picks up paint as it moves. ScanMixerFile reads the
 * folder into the list and SaveModifiedMixers writes changed pages back. Painting needs
 * InitMixerDraw first: it creates MixMask, the brush shape, and MixBlock, the paint the brush
 * carries. MixerDraw runs MixerPoint along a line, and because the carried paint is shared state,
 * two strokes cannot be interleaved.
 */
#include "colour/mixer.h"

#include "colour/mixerhooks.h"
#include "colour/pickerhooks.h"
#include "colour/pickerprefs.h"
#include "core/array.h"
#include "core/fileutils.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "formats/deep.h"
#include "formats/declaredpicture.h"
#include "formats/loadimage.h"
#include "project/multiproject.h"
#include "raster/blockcopy.h"
#include "raster/drawline.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/gaugelock.h"
#include "requester/reqrefresh.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

VLListHeader MixList = {nullptr, nullptr};
sMixer* CurrentMixer = nullptr;
MaskBlock* MixMask = nullptr;
RGBABlock* MixBlock = nullptr;
RGBABlock* BMixer = nullptr;

namespace {

sMixer* MixerOf(VLListEntry* e)
{
    // The cast holds only while the link is the first member of sMixer; SortMixer relies on the
    // same layout.
    return reinterpret_cast<sMixer*>(e);
}

bool EndsWithDip(char const* name)
{
    std::size_t const n = std::strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".dip") == 0;
}

} // namespace

cWString GetMixerDir()
{
    std::string const home = nMixerHooks::ConfigHome();
    // An empty path stands for having no folder, and scanning and saving then do nothing.
    if (home.empty())
        return cWString();
    return cWString((home + "/mixers").c_str(), cWString::eUTF8);
}

void GetMixerDir(char* buffer, int size)
{
    if (!buffer || size < 1)
        return;
    cMBString const text(GetMixerDir());
    // Cuts a path that is too long and always ends the text with a zero.
    std::snprintf(buffer, std::size_t(size), "%s", text.Chars());
}

std::string MixerFilePath(sMixer const* mixer)
{
    std::string const home = nMixerHooks::ConfigHome();
    if (!mixer || home.empty())
        return std::string();
    // The name stays one file name inside the folder.
    std::string name = cMBString(cWString(mixer->name, cWString::eDefault), cWString::eUTF8).Chars();
    // A page called a/b is saved as a_b.dip. A name already ending in .dip, in either case, does
    // not get the extension twice.
    std::replace(name.begin(), name.end(), '/', '_');
    std::string path = home + "/mixers/" + name;
    if (!EndsWithDip(mixer->name))
        path += ".dip";
    return path;
}

sMixer* AllocMixer()
{
    // Zeroed memory gives the page an empty name and unset links. From the insertion below on, the
    // page belongs to MixList until FreeMixer takes it out.
    auto* mixer = static_cast<sMixer*>(std::calloc(1, sizeof(sMixer)));
    if (!mixer)
        return nullptr;
    mixer->image = AllocBlock(kMixerWidth, kMixerHeight);
    if (!mixer->image) {
        std::free(mixer);
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    mixer->image->Fill(nPickerHooks::BPen());
    mixer->modified = 0;
    VLListInsertFin(&MixList, &mixer->link);
    return mixer;
}

void FreeMixer(sMixer* mixer)
{
    if (!mixer)
        return;
    // A page that is not in the list can be freed too, so the entry is looked up before it is
    // removed.
    if (VLListFindEntry(&MixList, &mixer->link))
        VLListRemoveEntry(&MixList, &mixer->link);
    if (CurrentMixer == mixer)
        CurrentMixer = nullptr;
    rgbablock_free(mixer->image);
    std::free(mixer);
}

void FreeAllMixers()
{
    // Ends because FreeMixer unlinks the first entry each time.
    while (MixList.mFirst)
        FreeMixer(MixerOf(MixList.mFirst));
    CurrentMixer = nullptr;
}

void SetMixerName(sMixer* mixer, char const* name)
{
    // A long name is cut to the size of the field, and null becomes an empty name.
    if (mixer)
        std::snprintf(mixer->name, sizeof mixer->name, "%s", name ? name : "");
}

int SortMixer(VLListEntry const* a, VLListEntry const* b)
{
    return strcasecmp(reinterpret_cast<sMixer const*>(a)->name, reinterpret_cast<sMixer const*>(b)->name);
}

bool LoadMixerImage(sMixer* mixer, char const* path)
{
    if (!mixer || !mixer->image || !path)
        return false;
    LockGauge();
    bool const ok = GereLoadBlock(path, mixer->image);
    // Unlocked before the result is tested, so a failed load does not leave the gauge locked.
    UnlockGauge();
    if (!ok)
        return false;
    RGBABlock* image = mixer->image;
    std::size_t const n = std::size_t(image->width) * std::size_t(image->height);
    // Sets the alpha byte to opaque. MixerPoint lays down nothing where the paint it picked up is
    // transparent, so see-through pixels would leave holes in a stroke.
    for (std::size_t i = 0; i < n; ++i)
        image->pixels[i] |= Pixel(0xff);
    return true;
}

void ScanMixerFile()
{
    cWString const dir = GetMixerDir();
    if (dir.IsEmpty())
        return;
    cArray<cWString> names;
    nOS::nFileUtils::Directory(cFileSystemPath(dir), names);
    std::string const folder = cMBString(dir, cWString::eUTF8).Chars();
    for (int i = 0; i < names.Count(); ++i) {
        std::string const path = folder + "/" + cMBString(names[i], cWString::eUTF8).Chars();
        // Only pictures whose bytes carry what they declare; the load says the rest.
        if (!DeclarePicture(path.c_str(), kDeclareInfoOnly))
            continue;
        sMixer* mixer = AllocMixer();
        if (!mixer)
            continue;
        // The page is already in the list at this point, so a failed load must go through
        // FreeMixer.
        if (!LoadMixerImage(mixer, path.c_str())) {
            FreeMixer(mixer);
            continue;
        }
        // The name is the file name without its extension.
        cWString name = names[i];
        int const dot = name.Search(-1, name.Length(), L'.');
        // A dot in first place is not an extension, so a file called just .dip keeps its whole
        // name.
        if (dot > 0)
            name = cWString(name.Chars(), dot);
        SetMixerName(mixer, cMBString(name).Chars());
        // The last page loaded ends up as the current one.
        CurrentMixer = mixer;
    }
}

void SaveModifiedMixers()
{
    if (GetMixerDir().IsEmpty())
        return;
    bool folder = false;
    for (VLListEntry* e = MixList.mFirst; e; e = e->mNext) {
        sMixer* mixer = MixerOf(e);
        if (!mixer->modified || !mixer->image)
            continue;
        // The folder is made when the first changed page turns up, so nothing is created when
        // there is nothing to save. A failed attempt is repeated for the next page.
        if (!folder)
            folder = nOS::nFileUtils::MkDir(cFileSystemPath(GetMixerDir()), true, 0755);
        CurrentMixer = mixer;
        // The mark is cleared only on success, so a page that could not be written is tried again
        // at the next call.
        if (SauveDeep(MixerFilePath(mixer).c_str(), mixer->image) == 0)
            mixer->modified = 0;
    }
}

int InitMixerDraw()
{
    // The mask tells whether everything is ready. If the block below cannot be allocated the mask
    // is freed again, so both exist or neither does.
    if (MixMask)
        return 1;
    cProfile curve(cWString(L"Mixer"));
    curve.Mode(cProfile::eSmooth);
    curve.InsertPoint(35, 0.75);
    cMultiProject* project = cMultiProject::Current();
    double const aspect = project ? project->mPixelRatio : 1.0;
    MixMask = nMixerHooks::MakeShape(&curve, 1.0, 12, aspect, 0, 1.0);
    if (!MixMask)
        return 0;
    MixBlock = AllocBlock(MixMask->width, MixMask->height);
    if (!MixBlock) {
        FreeMaskBlock(MixMask);
        MixMask = nullptr;
        HWarn(GetLocalString(1000));
        return 0;
    }
    return 1;
}

void CloseMixerDraw()
{
    // Both pointers are reset, which stops MixerPoint from drawing and lets InitMixerDraw build
    // them anew.
    FreeMaskBlock(MixMask);
    MixMask = nullptr;
    rgbablock_free(MixBlock);
    MixBlock = nullptr;
}

// One step of the brush: lays the carried paint on the image through the mask, then picks up the
// result for the next step.
void MixerPoint(int x, int y, void* data)
{
    auto* image = static_cast<RGBABlock*>(data);
    if (!image || !image->pixels || !MixMask || !MixBlock)
        return;
    int const w = MixMask->width, h = MixMask->height;
    int const left = x - w / 2, top = y - h / 2;
    int const x0 = std::max(left, 0), y0 = std::max(top, 0);
    int const x1 = std::min(left + w, int(image->width)), y1 = std::min(top + h, int(image->height));
    // A brush wholly outside the image returns before the pick-up, so it keeps its paint.
    if (x0 >= x1 || y0 >= y1)
        return;
    constexpr float kScale = 1.0f / (65535.0f * 255.0f);
    for (int yy = y0; yy < y1; ++yy) {
        // Shifted by left so that image columns index the mask directly. For a mask 12 wide at x =
        // 3, left is -3 and column 0 reads sample 3.
        std::uint16_t const* mask = MixMask->samples + std::size_t(yy - top) * std::size_t(w) - left;
        Pixel const* load = MixBlock->pixels + std::size_t(yy - top) * std::size_t(w) - left;
        Pixel* row = image->pixels + std::size_t(yy) * std::size_t(image->width);
        for (int xx = x0; xx < x1; ++xx) {
            unsigned const m = mask[xx];
            Pixel const l = load[xx];
            unsigned const a = nPixel::Alpha(l);
            if (!m || !a)
                continue;
            if (m == 65535 && a == 255) {
                row[xx] = l;
                continue;
            }
            // Mask and alpha combine into a weight from 0 to 1. A mask of 32768 with opaque paint
            // gives about 0.5, taking a channel from 100 to 150 when the paint has 200. The
            // product is at most 65535 * 255, which fits in 32 bits.
            float const t = float(m * a) * kScale;
            Pixel const p = row[xx];
            Pixel out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                int const pc = int((p >> shift) & 0xff), lc = int((l >> shift) & 0xff);
                out |= Pixel(pc + int(float(lc - pc) * t)) << shift;
            }
            row[xx] = out;
        }
    }
    // Pick up what lies under the brush now; outside the image the load is empty.
    MixBlock->Clear();
    // Copied after blending, so the brush carries the mixed colours onwards and smears them. The
    // whole rectangle is taken, including pixels the mask leaves out.
    for (int yy = y0; yy < y1; ++yy)
        std::memcpy(MixBlock->pixels + std::size_t(yy - top) * std::size_t(w) + (x0 - left),
                    image->pixels + std::size_t(yy) * std::size_t(image->width) + x0,
                    std::size_t(x1 - x0) * sizeof(Pixel));
}

void MixerDraw(RGBABlock* image, int x0, int y0, double, int x1, int y1, double, int start, Pixel colour)
{
    if (!MixMask || !MixBlock)
        return;
    // Loads the brush with fresh colour at the start of a stroke; later segments go on with what
    // the last step picked up.
    if (start)
        MixBlock->Fill(colour);
    HDrawLineFonc(x0, y0, x1, y1, MixerPoint, image);
}

void DrawMixer(HReq* req, int id, int x0, int y0, int x1, int y1, int start, RGBABlock* image)
{
    MixerDraw(image, x0, y0, 1.0, x1, y1, 1.0, start, nPickerHooks::APen());
    // Pads the line by 14 pixels on every side: a single point at 100 gives columns 86 to 114. The
    // margin must cover half the mask, or the stroke's edges would not be redrawn.
    int const left = std::min(x0, x1) - 14, top = std::min(y0, y1) - 14;
    int const w = std::max(x0, x1) - left + 15, h = std::max(y0, y1) - top + 15;
    // The stroke itself is already in the image; these tests only skip the copy to BMixer and the
    // button refresh.
    if (!CurrentMixer || !CurrentMixer->image || !BMixer || ColorTabs != 2)
        return;
    HClipBlockBlock(CurrentMixer->image, left, top, BMixer, left, top, w, h);
    if (req)
        AIRefreshButtonImage(req, id, left, top, w, h);
}
