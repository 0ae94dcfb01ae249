#include "project/projecthooks.h"

#include "core/wstring.h"
#include "platform/soundsequence.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

namespace {

cProjectHooks sgHooks;

} // namespace

void SetProjectHooks(const cProjectHooks& hooks)
{
    sgHooks = hooks;
}

cProjectHooks const& GetProjectHooks()
{
    return sgHooks;
}

namespace nProjectHooks {

void ProjectCreated(cMultiProject* project, cMultiProject* current)
{
    if (sgHooks.projectCreated)
        sgHooks.projectCreated(project, current);
}

void ProjectDeleting(cMultiProject* project)
{
    if (sgHooks.projectDeleting)
        sgHooks.projectDeleting(project);
}

void ProjectDeleted(cMultiProject* project)
{
    if (sgHooks.projectDeleted)
        sgHooks.projectDeleted(project);
}

void ProjectChanged(cMultiProject* previous, cMultiProject* next)
{
    if (sgHooks.projectChanged)
        sgHooks.projectChanged(previous, next);
}

void AIActivateProject()
{
    if (sgHooks.aiActivateProject)
        sgHooks.aiActivateProject();
}

int ToolDry(int code)
{
    return sgHooks.toolDry ? sgHooks.toolDry(code) : 0;
}

void ShowPreserveMode(int mode)
{
    if (sgHooks.showPreserveMode)
        sgHooks.showPreserveMode(mode);
}

void RefaitPapier()
{
    if (sgHooks.refaitPapier)
        sgHooks.refaitPapier();
}

void EffaceCurrentFonction()
{
    if (sgHooks.effaceCurrentFonction)
        sgHooks.effaceCurrentFonction();
}

void PreviewRefresh(int x, int y, int w, int h)
{
    if (sgHooks.previewRefresh)
        sgHooks.previewRefresh(x, y, w, h);
}

void PreviewRefreshReset()
{
    if (sgHooks.previewRefreshReset)
        sgHooks.previewRefreshReset();
}

int IsStencilShown()
{
    return sgHooks.isStencilShown ? sgHooks.isStencilShown() : 0;
}

void ChangeStencilFlag(int on)
{
    if (sgHooks.changeStencilFlag)
        sgHooks.changeStencilFlag(on);
}

void RefreshStencilHud(cHudContext* hud, int firstRow, int lastRow, int phase)
{
    if (sgHooks.refreshStencilHud)
        sgHooks.refreshStencilHud(hud, firstRow, lastRow, phase);
}

void ShapeRefreshHud(cMultiProject* project, cHudContext* hud)
{
    if (sgHooks.shapeRefreshHud)
        sgHooks.shapeRefreshHud(project, hud);
}

void LPRedrawLayerChanged(bool full)
{
    if (sgHooks.lpRedrawLayerChanged)
        sgHooks.lpRedrawLayerChanged(full);
}

void LPRedrawBGChanged()
{
    if (sgHooks.lpRedrawBGChanged)
        sgHooks.lpRedrawBGChanged();
}

void LPRedrawDModeChanged()
{
    if (sgHooks.lpRedrawDModeChanged)
        sgHooks.lpRedrawDModeChanged();
}

void LPChangeCurrentLayer(cLayer* layer, int image, int mode)
{
    if (sgHooks.lpChangeCurrentLayer)
        sgHooks.lpChangeCurrentLayer(layer, image, mode);
    else
        PUChangeCurrentLayer(layer, image);
}

int LPGetImageSelection(int mode, int* first, int* last)
{
    return sgHooks.lpGetImageSelection ? sgHooks.lpGetImageSelection(mode, first, last) : 0;
}

cWString PrintLayerName(cWString const& name, int width)
{
    return sgHooks.printLayerName ? sgHooks.printLayerName(name, width) : name;
}

int LPFastLoadSound(cMultiProject* project, char const* path, double start)
{
    if (sgHooks.lpFastLoadSound)
        return sgHooks.lpFastLoadSound(project, path, start);
    if (!project || !path)
        return 0;
    delete project->mSound;
    project->mSound = OpenSoundSequence(path, start);
    project->mSoundStart = start;
    return project->mSound ? 1 : 0;
}

void LPFastFreeSound()
{
    if (sgHooks.lpFastFreeSound) {
        sgHooks.lpFastFreeSound();
        return;
    }
    if (cMultiProject* project = cMultiProject::Current()) {
        delete project->mSound;
        project->mSound = nullptr;
    }
}

bool ReturnLSel()
{
    if (sgHooks.returnLSel)
        return sgHooks.returnLSel();
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return false;
    for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer))
        if (layer->mSelected)
            return true;
    return false;
}

void LPFreePanelData(cMultiProject* project)
{
    if (sgHooks.lpFreePanelData)
        sgHooks.lpFreePanelData(project);
}

void OpenMultiMaxiZoom()
{
    if (sgHooks.openMultiMaxiZoom)
        sgHooks.openMultiMaxiZoom();
}

int DUGenerateDisplay()
{
    return sgHooks.duGenerateDisplay ? sgHooks.duGenerateDisplay() : 1;
}

bool DUNeedStencilSelection()
{
    return sgHooks.duNeedStencilSelection && sgHooks.duNeedStencilSelection();
}

void RefreshGridHud(cMultiProject* project, cHudContext* hud)
{
    if (sgHooks.refreshGridHud)
        sgHooks.refreshGridHud(project, hud);
}

void HGetDisplayData(int x, int y, Pixel* dst, int w, int h, int skip)
{
    if (sgHooks.hGetDisplayData)
        sgHooks.hGetDisplayData(x, y, dst, w, h, skip);
}

Pixel HGetPixelDisplay(int x, int y)
{
    if (sgHooks.hGetPixelDisplay)
        return sgHooks.hGetPixelDisplay(x, y);
    cMultiProject* project = cMultiProject::Current();
    RGBABlock* work = project ? project->mWork : nullptr;
    if (!work || x < 0 || y < 0 || x >= work->width || y >= work->height)
        return 0;
    return work->pixels[static_cast<long>(y) * work->width + x];
}

void DUMakeDisplayImageToBlock(RGBABlock* block, cMultiProject* project, int frame, int flags)
{
    if (sgHooks.duMakeDisplayImageToBlock)
        sgHooks.duMakeDisplayImageToBlock(block, project, frame, flags);
}

tHostPointerWrap HostPointerWrap()
{
    return sgHooks.hostPointerWrap;
}

tHostDraw HostDraw()
{
    return sgHooks.hostDraw;
}

void RemoteStopAll(cMultiProject* project)
{
    if (sgHooks.remoteStopAll)
        sgHooks.remoteStopAll(project);
}

void RemoteImageChange(cMultiProject* project)
{
    if (sgHooks.remoteImageChange)
        sgHooks.remoteImageChange(project);
}

void ProxyTouch(cMultiProject* project)
{
    if (sgHooks.proxyTouch)
        sgHooks.proxyTouch(project);
}

void ProxyChange(cMultiProject* project)
{
    if (sgHooks.proxyChange)
        sgHooks.proxyChange(project);
}

void ProxyChange(cMultiProject* project, int first, int last)
{
    if (sgHooks.proxyChangeRange)
        sgHooks.proxyChangeRange(project, first, last);
}

void ProxyInactivate(cMultiProject* project)
{
    if (sgHooks.proxyInactivate)
        sgHooks.proxyInactivate(project);
}

void ProxyLockChange(cMultiProject* project)
{
    if (sgHooks.proxyLockChange)
        sgHooks.proxyLockChange(project);
}

void ProxyUnlockChange(cMultiProject* project)
{
    if (sgHooks.proxyUnlockChange)
        sgHooks.proxyUnlockChange(project);
}

void ProxyRemake(cMultiProject* project, int type)
{
    if (sgHooks.proxyRemake)
        sgHooks.proxyRemake(project, type);
}

MovieSequence* OpenMovieSource(char const* path, cLoadRefusal* refusal)
{
    if (sgHooks.openMovieSource)
        return sgHooks.openMovieSource(path, refusal);
    *refusal = RefuseDamaged();
    return nullptr;
}

void StackExport(cFileConfig* settings)
{
    if (sgHooks.stackExport)
        sgHooks.stackExport(settings);
}

void StackImport(cFileConfig* settings)
{
    if (sgHooks.stackImport)
        sgHooks.stackImport(settings);
}

void Filter16_ImageChange(double image)
{
    if (sgHooks.filter16ImageChange)
        sgHooks.filter16ImageChange(image);
}

void PluginsRedrawHud()
{
    if (sgHooks.pluginsRedrawHud)
        sgHooks.pluginsRedrawHud();
}

int HTextRequest(char const* title, char* text, int max)
{
    return sgHooks.hTextRequest ? sgHooks.hTextRequest(title, text, max) : -1;
}

PopTool* AllocPopTool()
{
    return sgHooks.allocPopTool ? sgHooks.allocPopTool() : nullptr;
}

void PopToolAddLine(PopTool* pop, char const* text, int id, int marked, char const* key)
{
    if (sgHooks.popToolAddLine)
        sgHooks.popToolAddLine(pop, text, id, marked, key);
}

Pop* PopToolGetPop(PopTool* pop)
{
    return sgHooks.popToolGetPop ? sgHooks.popToolGetPop(pop) : nullptr;
}

void FreePopTool(PopTool* pop)
{
    if (sgHooks.freePopTool)
        sgHooks.freePopTool(pop);
}

int AIOpenPopup(Pop* pop, int preselected)
{
    return sgHooks.aiOpenPopup ? sgHooks.aiOpenPopup(pop, preselected) : -1;
}

bool BrowseFile(cWString& path)
{
    return sgHooks.browseFile && sgHooks.browseFile(path);
}

RGBABlock* FaitProjectIcon(cMultiProject* project)
{
    return sgHooks.faitProjectIcon ? sgHooks.faitProjectIcon(project) : nullptr;
}

void AIVideoChange(int device, int input, int mode)
{
    if (sgHooks.aiVideoChange)
        sgHooks.aiVideoChange(device, input, mode);
}

void VideoDevice_ProjectChange()
{
    if (sgHooks.videoDeviceProjectChange)
        sgHooks.videoDeviceProjectChange();
}

int AIRegisterPostEvent(cFunctor0 const& callback)
{
    return sgHooks.aiRegisterPostEvent ? sgHooks.aiRegisterPostEvent(callback) : 0;
}

int AIUnregisterPostEvent(cFunctor0 const& callback)
{
    return sgHooks.aiUnregisterPostEvent ? sgHooks.aiUnregisterPostEvent(callback) : 0;
}

} // namespace nProjectHooks
