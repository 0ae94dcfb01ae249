#include "project/projectchange.h"

#include "core/fastwarn.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/loadworkblock.h"
#include "platform/mousechange.h"
#include "platform/quitflag.h"
#include "platform/soundsequence.h"
#include "project/videoselect.h"
#include "project/copyundo.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/outsidesizes.h"
#include "project/paintundo.h"
#include "project/preservemode.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/projectname.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/prefaultblock.h"
#include "raster/rgbablock.h"

namespace {

// The busy pointer for a scope, unless pointer changes are locked.
class cBusyPointer {
public:
    cBusyPointer() : mPrevious(nWorkGauge::PushBusy()) {}
    ~cBusyPointer() { nWorkGauge::PopBusy(mPrevious); }
    cBusyPointer(cBusyPointer const&) = delete;
    cBusyPointer& operator=(cBusyPointer const&) = delete;

private:
    int mPrevious;
};

// A listed project of that id that is not being destroyed.
cMultiProject* FindListed(int id)
{
    for (int i = 0; cMultiProject* p = cMultiProject::Project(i); ++i)
        if (p->mID == id)
            return p->mDying ? nullptr : p;
    return nullptr;
}

void SyncContext()
{
    ToolContext& c = HImage.ToolCtx;
    c.Image = HImage.page;
    c.UndoImage = HImage.undo;
    c.Spare = HImage.spare;
    c.Width = HImage.page ? HImage.page->width : 0;
    c.Height = HImage.page ? HImage.page->height : 0;
}

// The leaving project keeps its state: stack panel, playback stopped, the pending
// paint step closed, its icon and its spare page.
void Leave(cMultiProject* p)
{
    p->SaveStack();
    nProjectHooks::RemoteStopAll(p);
    if (p->mSound)
        p->mSound->EndPlay();
    nProjectHooks::ProxyInactivate(p);
    ULPreAddUndo();
    nProjectHooks::ToolDry(7);
    nProjectHooks::EffaceCurrentFonction();
    MultiUndo_DoUndoAndCompressImage(p);
    MultiProject_MultiDisplayCMD(p, 0x8, nullptr);
    rgbablock_free(p->mIcon);
    p->mIcon = nProjectHooks::FaitProjectIcon(p);
    // The spare page goes into the project before the page buffers are freed.
    if (HImage.spare && !p->mSpareStore) {
        cPackAnim* store = AnimInitAnimEx("", p->mWidth, p->mHeight);
        if (store && !store->PutNewImage(HImage.spare, 0, 0)) {
            delete store; // an empty image must not come back as the spare
            store = nullptr;
        }
        p->mSpareStore = store;
    }
    p->mActive = 0;
}

// The spare page of a project coming back from its store: warning 1420 when no
// block can be had.
void RestoreSpare(cMultiProject* p)
{
    if (!p->mSpareStore)
        return;
    HImage.spare = AllocBlockFast(p->mWidth, p->mHeight);
    if (!HImage.spare) {
        HWarn(GetLocalString(1420));
        return;
    }
    p->mSpareStore->GetImage(HImage.spare, 0);
    HImage.ToolCtx.Spare = HImage.spare;
}

bool sgSwitchingBack = false;

// Buffers or display of the new project could not be had: warn and go back.
int Fail(cMultiProject* previous)
{
    if (previous && !sgSwitchingBack && !previous->mDying) {
        sgSwitchingBack = true;
        MultiProject_Change(previous->mID);
        sgSwitchingBack = false;
    } else if (!previous) {
        MultiProject_FreePageBuffers();
        MultiProject_SetCurrentDirect(nullptr);
    }
    // Said once the switch is undone: the notice's panel redraws the windows.
    FastWarn(GetLocalString(1000));
    return 0;
}

void Destroy(cMultiProject* p)
{
    if (p && !p->mDying && p != cMultiProject::Current())
        delete p;
}

// The first listed project other than the given one that is not being destroyed.
cMultiProject* FirstOther(cMultiProject const* except)
{
    for (int i = 0; cMultiProject* p = cMultiProject::Project(i); ++i)
        if (p != except && !p->mDying)
            return p;
    return nullptr;
}

void Step(int direction)
{
    cMultiProject* current = cMultiProject::Current();
    const int count = cMultiProject::ProjectCount();
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (cMultiProject::Project(i) == current)
            index = i;
    if (index < 0 || count < 2)
        return;
    cMultiProject* target = cMultiProject::Project((index + direction + count) % count);
    if (MultiProject_Change(target->mID) > 1)
        MultiProject_MultiDisplayFront(target);
}

} // namespace

bool MultiProject_AllocPageBuffers(int width, int height, bool spare)
{
    MultiProject_FreePageBuffers();
    HImage.ToolCtx.StrokeMask = AllocMaskBlock(width, height);
    HImage.page = AllocBlockFast(width, height);
    if (spare)
        HImage.spare = AllocBlock(width, height);
    HImage.undo = AllocBlock(width, height);
    if (!HImage.ToolCtx.StrokeMask || !HImage.page || !HImage.undo) {
        MultiProject_FreePageBuffers();
        return false;
    }
    HImage.width = width;
    HImage.height = height;
    SyncContext();
    return true;
}

void MultiProject_FreePageBuffers()
{
    // The start-up page block goes with the page it still is.
    if (HImage.pageBlock && (HImage.pageBlock == HImage.page || HImage.pageBlock == HImage.undo ||
                             HImage.pageBlock == HImage.spare))
        HImage.pageBlock = nullptr;
    rgbablock_free(HImage.page);
    rgbablock_free(HImage.undo);
    rgbablock_free(HImage.spare);
    HImage.page = HImage.undo = HImage.spare = nullptr;
    FreeMaskBlock(HImage.ToolCtx.StrokeMask);
    HImage.ToolCtx.StrokeMask = nullptr;
    FreeByteBlock(HImage.stencil);
    HImage.stencil = nullptr;
    HImage.ToolCtx.Stencil = nullptr;
    FreeByteBlock(HImage.stencilLayers);
    HImage.stencilLayers = nullptr;
    // The block image loads kept for a page of that size goes with it.
    ReleaseLoadWorkBlock();
    SyncContext();
}

int MultiProject_Change(int id)
{
    cMultiProject* previous = cMultiProject::Current();
    if (previous && previous->mID == id)
        return 1;
    // An id of no open project changes nothing.
    cMultiProject* next = FindListed(id);
    if (!next)
        return 0;

    cBusyPointer busy;
    MultiProject_SetContactDisplay(nullptr);
    if (previous)
        Leave(previous);
    PauseCurrentVideoDevice();

    MultiProject_FreePageBuffers();
    MultiProject_SetCurrentDirect(next);
    HImage.ToolCtx.StrokeMask = AllocMaskBlock(next->mWidth, next->mHeight);
    HImage.page = AllocBlockFast(next->mWidth, next->mHeight);
    if (HImage.page) {
        HImage.width = HImage.page->width;
        HImage.height = HImage.page->height;
        RestoreSpare(next);
    }
    HImage.undo = AllocBlockFast(next->mWidth, next->mHeight);
    SyncContext();
    if (!HImage.ToolCtx.StrokeMask || !HImage.page || !HImage.undo) {
        UnPauseCurrentVideoDevice();
        return Fail(previous);
    }
    // The display image is written whole below. The page and its undo copy are not
    // where they stay clear: fresh, they keep no memory until drawn on.
    PrefaultBlock(next->mWork);

    // The model's share of loading and announcing the project; the interface's
    // share (panels, tools, playback, the pointer) follows in ProjectChanged.
    SetProjectName(next->mName);
    if (HImage.paper)
        nProjectHooks::RefaitPapier();
    if (next->mCurrentLayer)
        next->mCurrentLayer->Edit(HImage.page, next->CurrentFrame());
    CopyUndo(HImage.page, HImage.undo);
    if (!PUGenerateDisplay(0)) {
        UnPauseCurrentVideoDevice();
        return Fail(previous);
    }

    VideoDevice_ProjectChange();
    MultiProject_MultiDisplayCMD(next, 0x4, nullptr);
    if (previous)
        MultiProject_MultiDisplayChangeEx(previous, next, 0);
    UnPauseCurrentVideoDevice();

    SetCurrentPreserveMode((GetCurrentPreserveMode() & ~0x30) | next->FieldBits());
    next->RefreshArea(0, 0, next->mWidth, next->mHeight, 0);
    next->RefreshHud();
    // The leaving project's icon and selection are now what it holds.
    RecountProjectMemory();
    nProjectHooks::ProjectChanged(previous, next);
    return next->mID;
}

bool cMultiProject::Activate()
{
    if (this == Current())
        return true;
    const int result = MultiProject_Change(mID);
    nProjectHooks::AIActivateProject();
    return result != 0;
}

void ChangeToPrevProject()
{
    Step(-1);
}

void ChangeToNextProject()
{
    Step(1);
}

cMultiProject* MultiProject_NewEx(int width, int height, char const* name, double frameRate,
                                  double pixelRatio, int fieldOrder, int firstFrame)
{
    cMultiProject* project =
        MultiProject_Alloc(width, height, name, frameRate, pixelRatio, fieldOrder, firstFrame);
    if (!project)
        return nullptr;
    if (!MultiProject_Change(project->mID)) {
        Destroy(project);
        return nullptr;
    }
    project->mSavedChangeCount = project->mChangeCount;
    return project;
}

int MultiProject_Init()
{
    const int w = HImage.page ? HImage.page->width : HImage.width;
    const int h = HImage.page ? HImage.page->height : HImage.height;
    auto* project = new cMultiProject(w, h, "", 30.0, 1.0, 0, 0);
    if (!HImage.page) {
        MultiProject_AllocPageBuffers(w, h, false);
    } else {
        HImage.width = w;
        HImage.height = h;
        SyncContext();
    }
    MultiProject_SetCurrentDirect(project);
    VideoDevice_ProjectChange();
    return 1;
}

int MultiProject_Change_And_Delete(cMultiProject* project)
{
    if (!project)
        return 0;
    nProjectHooks::RemoteStopAll(project);
    if (project != cMultiProject::Current()) {
        Destroy(project);
        return 1;
    }
    if (cMultiProject* other = FirstOther(project)) {
        if (!MultiProject_Change(other->mID))
            return 0;
        MultiProject_MultiDisplayFront(other);
    } else if (!Final) {
        if (!MultiProject_NewEx(project->mWidth, project->mHeight, nullptr, project->mFrameRate,
                                project->mPixelRatio, project->mFieldOrder, project->FirstFrame()))
            return 0;
        nProjectHooks::OpenMultiMaxiZoom();
        PUGenerateDisplay(1);
    } else if (!MultiProject_NewEx(2, 2, nullptr, 30.0, 1.0, 0, 0)) {
        return 0;
    }
    if (project == cMultiProject::Current())
        return 0;
    Destroy(project);
    return 1;
}

void MultiProject_Delete_Current()
{
    MultiProject_Change_And_Delete(cMultiProject::Current());
}

int MultiProject_Delete_All()
{
    cMultiProject* current = cMultiProject::Current();
    while (cMultiProject* other = FirstOther(current))
        delete other;
    auto* fresh = new cMultiProject(2, 2, nullptr, 1.0, 1.0, 0, 0);
    if (!MultiProject_Change(fresh->mID)) {
        Destroy(fresh);
        return 0;
    }
    Destroy(current);
    return 1;
}

int MultiProject_Shutdown()
{
    cMultiProject* current = cMultiProject::Current();
    while (cMultiProject* other = FirstOther(current))
        delete other;
    MultiProject_SetCurrentDirect(nullptr);
    if (current && !current->mDying)
        delete current;
    return 1;
}
