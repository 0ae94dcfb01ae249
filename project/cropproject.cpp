/*
 * Builds new projects out of the current one by cropping, splitting or copying. A crop creates the
 * target project, and PUCopyAndCropProject then fills it layer by layer from the source, using
 * temporary sequences and two work blocks. Splitting and copying leave the pixels to
 * ConvertProject, whose results are not current and must be switched to before their windows are
 * opened. The source is closed only for a replacing crop, and only after the copy has succeeded,
 * so a failure leaves the old project in place.
 */
#include "project/cropproject.h"

#include "core/fileconfig.h"
#include "core/localstring.h"
#include "formats/filenameremovepath.h"
#include "project/convertproject.h"
#include "project/intern/cropanim.h"
#include "project/editundo.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "project/intern/projectcopy.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/projectname.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Owns one work block and frees it on whichever return leaves the crop.
struct BlockFree {
    RGBABlock* mBlock;
    ~BlockFree() { rgbablock_free(mBlock); }
};

// The new project's name: P's own, or P's folder, the crop prefix and P's file
// name; empty (a default name) when the file name already has the prefix.
std::string CropName(cMultiProject const* p, int replace)
{
    const std::string name = p->mName;
    if (replace || name.empty())
        return name;
    char const* prefix = GetLocalString(24615);
    char const* file = FileNameRemovePath(p->mName);
    const std::size_t n = std::strlen(prefix);
    if (std::strlen(file) >= n && strncasecmp(file, prefix, n) == 0)
        return std::string();
    // The subtraction needs FileNameRemovePath to return a pointer into mName itself; the
    // difference is then the length of the folder part. For work/a.x the result is work/, the
    // prefix and a.x.
    return name.substr(0, std::size_t(file - p->mName)) + prefix + file;
}

// The settings of a layer that a cropped copy takes.
void CopySettings(cLayer* to, cLayer const* from)
{
    (void)to->SetRange(from->Start(), from->Stop()); // a layer's range: within the limits
    TakeLayerSettings(to, from);
}

int LayerImageCount(cLayer const* layer)
{
    // Frames 10 to 14 count as 5 images, a layer of any other type as one. The sum only feeds the
    // progress total.
    return layer->mType == kLayerAnimation ? layer->Stop() - layer->Start() + 1 : 1;
}

// Crops the one image at position 0 of a sequence into a new one-image sequence of
// the target's size; null on failure.
cPackAnim* CropOne(cPackAnim* one, char const* name, cMultiProject* target, RGBABlock* work, RGBABlock* out,
                   int done, int total, int x, int y, SelectionMask* mask, nField::eFieldOrder order)
{
    cPackAnim* cropped = AnimInitAnimEx(name, target->mWidth, target->mHeight);
    // The new sequence is deleted here when the crop fails; after a success it belongs to the
    // caller.
    if (!PUCropAnim(one, cropped, work, out, done, total, x, y, mask, order)) {
        delete cropped;
        return nullptr;
    }
    return cropped;
}

// "Name" of a path without folder and extension, a blank, and a localised text.
std::string SplitName(char const* path, int text)
{
    std::string name = FileNameRemovePath(path);
    // Only the last extension goes: take.2.ext becomes take.2. A name whose only dot is its first
    // character is kept whole.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name + " " + GetLocalString(text);
}

void ShowSplitHalf(cMultiProject* half, std::string const& name)
{
    // Some of the calls below are given no project, so the half has to be current before they run.
    MultiProject_Change(half->mID);
    SetProjectName(name.c_str());
    nProjectHooks::OpenMultiMaxiZoom();
    MultiProject_ImageChange(cMultiProject::Current());
    nProjectHooks::LPRedrawLayerChanged(false);
    PUGenerateDisplay(1);
}

} // namespace

int PUCopyAndCropProject(cMultiProject* p, int x, int y, SelectionMask* mask)
{
    cMultiProject* n = cMultiProject::Current();
    // Source and target must differ, or the layer loop would add layers to the very list it is
    // walking.
    if (!p || !n || p == n)
        return 0;
    // Copied before LoadStack, so that the source's settings are in place when the new project
    // loads its stack.
    if (p->mStackSettings && n->mStackSettings)
        *n->mStackSettings = *p->mStackSettings;
    n->LoadStack();

    BlockFree work{AllocBlock(p->mWidth, p->mHeight)};
    BlockFree out{AllocBlock(n->mWidth, n->mHeight)};
    if (!work.mBlock || !out.mBlock)
        return 0;
    const auto order = static_cast<nField::eFieldOrder>(p->mFieldOrder);
    // The layer the new project came with is remembered here, because it is taken out again once
    // the copied layers exist.
    cLayer* initial = n->FirstLayer();
    ULOpenStack();
    nWorkGauge::On(GetLocalString(24901));
    // From here on a failing return has to go through this, or the gauge would stay on and the
    // undo group open. Layers made so far remain in n; CropProject then deletes the whole project.
    auto fail = [] {
        nWorkGauge::Off();
        ULCloseStack("Crop Project");
        return 0;
    };

    int total = p->mSpareStore ? 1 : 0;
    for (cLayer* l = p->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        total += LayerImageCount(l);

    int done = 0;
    // Goes from the last layer to the first. The order matters, as the current layer is later
    // matched by its position in both projects.
    for (cLayer* l = PUGetLastLayer(p); l; l = PUGetPrevLayer(p, l)) {
        cLayer* copy = PUNewNamedLayer(n, nullptr, kLayerStill, l->mName);
        if (!copy)
            return fail();
        CopySettings(copy, l);
        MakeUndoNewLayer(copy);
        // PUCropAnim works on sequences, so a still is first pasted into a one-image sequence of
        // the source's page size. Both temporary sequences are deleted here once they have been
        // used.
        if (l->mType == kLayerStill) {
            cPackAnim* one = AnimInitAnimEx("", p->mWidth, p->mHeight);
            l->PasteToAnim(l->Start(), one, 0);
            cPackAnim* cropped = CropOne(one, l->mName, n, work.mBlock, out.mBlock, done, total, x, y, mask, order);
            delete one;
            if (!cropped)
                return fail();
            copy->ConvertToImage();
            copy->PasteFromAnim(copy->Start(), cropped, 0);
            delete cropped;
            done += 1;
        } else if (l->mType == kLayerAnimation && l->Anim()) {
            cPackAnim* cropped = AnimInitAnimEx(l->mName, n->mWidth, n->mHeight);
            if (!PUCropAnim(l->Anim(), cropped, work.mBlock, out.mBlock, done, total, x, y, mask, order)) {
                delete cropped;
                return fail();
            }
            // Counted before the hand-over: after a successful ConvertToAnim the sequence is left
            // to the layer, and only a failure deletes it here.
            done += cropped->Count();
            if (!copy->ConvertToAnim(cropped)) {
                delete cropped;
                return fail();
            }
        }
    }
    if (p->mSpareStore) {
        cPackAnim* spare = CropOne(p->mSpareStore, "", n, work.mBlock, out.mBlock, done, total, x, y, mask, order);
        if (!spare)
            return fail();
        // The old one goes only now, so a failed crop leaves the target's own spare image in
        // place.
        delete n->mSpareStore;
        n->mSpareStore = spare;
    }
    TakeSoundTrack(n, p);
    TakeProjectSettings(n, p);

    if (cLayer* current = PUFindLayerFromPos(n, PUGetLayerPos(p, p->mCurrentLayer)))
        PUChangeCurrentLayer(current, p->CurrentFrame());
    if (initial && initial != n->mCurrentLayer) {
        // The neighbour is looked up while the initial layer is still in the list, since the undo
        // entry needs it after the removal.
        cLayer* above = PUGetPrevLayer(n, initial);
        PURemoveLayer(n, initial);
        MakeUndoDeleteLayer(initial, above);
    }
    nWorkGauge::Off();
    ULCloseStack("Crop Project");
    PULayerChangeRedraw();
    return 1;
}

int CropProject(int w, int h, int x, int y, int replace, SelectionMask* mask)
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return 0;
    nProjectHooks::ToolDry(0x10007);
    const std::string name = CropName(p, replace);
    cMultiProject* n = MultiProject_NewEx(w, h, name.c_str(), p->mFrameRate, p->mPixelRatio, p->mFieldOrder,
                                          p->FirstFrame());
    if (!n)
        return 0;
    if (!PUCopyAndCropProject(p, x, y, mask)) {
        // The source becomes current again before the unfinished project is deleted.
        MultiProject_Change(p->mID);
        MultiProject_Delete(n);
        return 0;
    }
    nProjectHooks::OpenMultiMaxiZoom();
    // The source's layers were read until the crop was complete, so it can be closed only now.
    if (replace)
        MultiProject_Delete(p);
    ULReset();
    nProjectHooks::ToolDry(7);
    return 1;
}

int PUSplitProject(int frame)
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return 0;
    // The range starts at the split frame and only grows. With layers over 0 to 49, frame 19 gives
    // 0 to 19 and 20 to 49. A frame at or behind the end of the last layer leaves last equal to
    // frame, and there is nothing to split off.
    int first = frame, last = frame;
    for (cLayer* l = p->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        first = std::min(first, l->Start());
        last = std::max(last, l->Stop());
    }
    if (frame == last)
        return 0;
    auto convert = [p](int from, int to) {
        return ConvertProject(p, p->mWidth, p->mHeight, static_cast<nField::eFieldOrder>(p->mFieldOrder),
                              p->mFrameRate, false, false, p->mPixelRatio, false, 0, false, from, to);
    };
    cMultiProject* a = convert(first, frame);
    // The second half is not tried when the first failed, so only the first can be left over for
    // deletion.
    cMultiProject* b = a ? convert(frame + 1, last) : nullptr;
    if (!a || !b) {
        // Half a split is no split: nothing stays open.
        if (a)
            MultiProject_Delete(a);
        return 0;
    }
    const std::string nameB = SplitName(p->mName, 1086);
    const std::string nameA = SplitName(p->mName, 1085);
    // The second half is shown first, so that the first half ends up as the current project.
    ShowSplitHalf(b, nameB);
    ShowSplitHalf(a, nameA);
    return 1;
}

int PUDuplicateProject()
{
    cMultiProject* copy = ConvertProject(cMultiProject::Current());
    if (!copy)
        return 0;
    MultiProject_Change(copy->mID);
    nProjectHooks::OpenMultiMaxiZoom();
    return 1;
}
