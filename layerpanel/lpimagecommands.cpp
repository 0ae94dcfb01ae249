#include "layerpanel/lpimagecommands.h"

#include "core/localstring.h"
#include "layerpanel/lpcurrent.h"
#include "layerpanel/lpstate.h"
#include "platform/pointerstate.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerclipboard.h"
#include "project/layeredit.h"
#include "project/multiproject.h"
#include "project/projectframes.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "requester/numberrequest.h"

#include <algorithm>
#include <climits>

using nLayerPanel::State;

namespace {

cMultiProject* Project()
{
    return cMultiProject::Current();
}

cLayer* Current()
{
    cMultiProject* p = Project();
    return p ? p->mCurrentLayer : nullptr;
}

void RedrawAll()
{
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

bool ImagesSelected()
{
    return ASelectType() == nLayerPanel::kSelImages;
}

void Range(int* lo, int* hi)
{
    *lo = std::min(State().iSelStart, State().iSelStop);
    *hi = std::max(State().iSelStart, State().iSelStop);
}

// The image block of a command: the selected range, else the current image.
void Block(int* lo, int* hi)
{
    if (ImagesSelected()) {
        Range(lo, hi);
    } else {
        cMultiProject* project = Project();
        *lo = *hi = project ? project->CurrentFrame() : 0;
    }
}

int AskCount(int title, int maximum, int* value)
{
    *value = 1;
    return HIntRequest(GetLocalString(title), value, 1, maximum) == 0;
}

} // namespace

int LPDeleteImages(int first, int last, int fromLeft)
{
    cLayer* layer = Current();
    if (!layer || !layer->Usable() || last < layer->Start() || first > layer->Stop() || first > last)
        return 0;
    first = std::max(first, layer->Start());
    last = std::min(last, layer->Stop());
    ULOpenStack();
    if (first == layer->Start() && last == layer->Stop()) {
        PUUserDeleteLayer(layer, 0);
    } else {
        int frame;
        if (fromLeft)
            frame = first == layer->Start() ? last + 1 : last;
        else
            frame = last == layer->Stop() ? first - 1 : first;
        LPChangeCurrentLayer(layer, frame, 0);
        PURemoveImages(first, last - first + 1, 1, fromLeft);
    }
    ULCloseStack("Delete Image");
    return 1;
}

void LPDeleteCurrentImages()
{
    cMultiProject* project = Project();
    if (!project)
        return;
    LPInitSelection(nLayerPanel::kSelNone);
    LPDeleteImages(project->CurrentFrame(), project->CurrentFrame(), shift);
    RedrawAll();
}

void LPDeleteSelectedImages()
{
    if (ImagesSelected() && ReturnISel()) {
        int lo, hi;
        Range(&lo, &hi);
        LPDeleteImages(lo, hi, shift);
    }
    LPInitSelection(nLayerPanel::kSelNone);
    RedrawAll();
}

int LPCopyImages()
{
    int lo, hi;
    Block(&lo, &hi);
    CLCopyImages(lo, hi);
    return 1;
}

int LPPasteImages()
{
    cMultiProject* project = Project();
    cLayer* layer = Current();
    if (!project || !layer || !layer->Usable())
        return 0;
    ULOpenStack();
    bool const images = ImagesSelected() && ReturnISel();
    int lo = 0, hi = 0;
    if (images) {
        Range(&lo, &hi);
        if (lo != project->CurrentFrame()) {
            PUChangeCurrentLayer(layer, lo);
            nProjectHooks::PreviewRefresh(0, 0, project->mWidth, project->mHeight);
        }
    }
    int const pasted = CLPasteImages();
    if (pasted) {
        if (images && layer->mType == kLayerAnimation) {
            SetISelStart(State().iSelStart + pasted);
            SetISelStop(State().iSelStop + pasted);
            LPDeleteSelectedImages();
        } else {
            ASelectNew(0);
        }
    }
    ULCloseStack("Paste Images");
    if (!pasted)
        return 0;
    RedrawAll();
    return 1;
}

void LPReverseSelection()
{
    if (!ImagesSelected())
        return;
    int lo, hi;
    Range(&lo, &hi);
    if (lo != hi)
        PUReverseImages(lo, hi);
}

int LPInsertImage(int count)
{
    cMultiProject* project = Project();
    if (!project || count == 0)
        return 0;
    return PUInsertImageToLayer(project->CurrentFrame(), count);
}

int LPUserInsertImage()
{
    int count;
    if (!AskCount(25202, 65536, &count) || !count)
        return 0;
    return LPInsertImage(count);
}

int LPAddImage(int count, int duplicate)
{
    if (duplicate)
        return LPDuplicateImage(count);
    cMultiProject* project = Project();
    if (!project || count == 0)
        return 0;
    ULOpenStack();
    int const result = PUAddImageToLayer(count, 0);
    LPChangeCurrentLayerNoAudio(nullptr, project->CurrentFrame() + 1, 0);
    ULCloseStack("Add Image");
    return result;
}

int LPUserAddImage(int duplicate)
{
    int count;
    if (!AskCount(duplicate ? 25164 : 25201, 65536, &count))
        return 0;
    return LPAddImage(count, duplicate);
}

int LPDuplicateImage(int count)
{
    if (count == 0 || !Project())
        return 0;
    int lo, hi;
    Block(&lo, &hi);
    ULOpenStack();
    int const result = PUDuplicateImageSelection(count, lo, hi);
    LPChangeCurrentLayerNoAudio(nullptr, lo, 0);
    ULCloseStack("Add Image");
    return result;
}

int LPDuplicateImageAndChangePosition(int count)
{
    if (count == 0 || !Project())
        return 0;
    int lo, hi;
    Block(&lo, &hi);
    ULOpenStack();
    int const result = PUDuplicateImageSelection(count, lo, hi);
    long long const last = static_cast<long long>(lo) + (static_cast<long long>(count) + 1) *
                                                             (static_cast<long long>(hi) - lo + 1) - 1;
    LPChangeCurrentLayerNoAudio(nullptr, static_cast<int>(std::clamp<long long>(last, INT_MIN, INT_MAX)), 0);
    ULCloseStack("Add Image");
    return result;
}

void LPInsertTweenImagesToLayer(int count)
{
    int lo, hi;
    Block(&lo, &hi);
    PUInsertTweenImagesToLayer(lo, hi - lo + 1, count);
    LPInitSelection(nLayerPanel::kSelNone);
}

void LPUserInsertTweenImagesToLayer()
{
    int count;
    if (AskCount(25202, 100, &count))
        LPInsertTweenImagesToLayer(count);
}

void LPDeleteCurrentImagesProject()
{
    cMultiProject* project = Project();
    if (!project)
        return;
    LPInitSelection(nLayerPanel::kSelNone);
    PURemoveFramesProject(project->CurrentFrame(), 1);
    RedrawAll();
}

void LPDeleteSelectedImagesProject()
{
    cLayer* layer = Current();
    if (!layer || !layer->Usable())
        return;
    if (ImagesSelected() && ReturnISel()) {
        int lo, hi;
        Range(&lo, &hi);
        PURemoveFramesProject(lo, hi - lo + 1);
    }
    LPInitSelection(nLayerPanel::kSelNone);
    RedrawAll();
}

void LPUserInsertImageProject()
{
    cMultiProject* project = Project();
    int count;
    if (project && AskCount(25204, 65536, &count))
        PUInsertEmptyFramesProject(project->CurrentFrame(), count);
}

void LPUserAppendImageProject()
{
    cMultiProject* project = Project();
    int count;
    if (project && AskCount(25205, 65536, &count))
        PUInsertEmptyFramesProject(project->CurrentFrame() + 1, count);
}

void LPUserDuplicateImageProject()
{
    cMultiProject* project = Project();
    int count;
    if (project && AskCount(28592, 65536, &count))
        PUDuplicateFramesProject(project->CurrentFrame(), count);
}
