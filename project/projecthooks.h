// The project model's calls into the interface and the later subsystems
// (panels, tools, playback, display windows, filters), installed by the shell
// at start-up (SetProjectHooks). Until then, and for every slot left empty,
// they do the least: notices reach nobody, questions are cancelled, nothing is
// attached to a project (no playback controller, no preview, no panel data),
// and where the model needs an answer it takes the one of an empty interface
// (no selection, nothing chosen, a display that needs no rebuilding).
//
// The forwarders in nProjectHooks carry the names of the calls they stand for.
#pragma once

#include "core/functor.h"
#include "core/loadrefusal.h"
#include "core/pixel.h"

class cFileConfig;
class cHudContext;
class cLayer;
class cMultiProject;
class cWString;
struct MovieSequence;
struct MultiDisplay;
struct HReq;
struct Pop;
class PopTool;
struct RGBABlock;

using tHostPointerWrap = int (*)(MultiDisplay*, HReq*, double*, double*, int, int, int, int);
using tHostDraw = void (*)(MultiDisplay*);

struct cProjectHooks {
    // A project's life. Created: the new project (current: the one current when
    // it was made, or null) gets its preview, playback controller, panel data
    // and ticks. Deleting: first thing of its destructor. Deleted: after its
    // layers are gone.
    void (*projectCreated)(cMultiProject* project, cMultiProject* current) = nullptr;
    void (*projectDeleting)(cMultiProject* project) = nullptr;
    void (*projectDeleted)(cMultiProject* project) = nullptr;
    // MultiProject_Change made next current (previous: the project it left, or
    // null): the interface follows.
    void (*projectChanged)(cMultiProject* previous, cMultiProject* next) = nullptr;
    void (*aiActivateProject)() = nullptr;

    // Tools and the current shape function.
    int (*toolDry)(int code) = nullptr;
    // The preserve mode's transparency and colour locks changed: the interface
    // shows them (the main bar's lock buttons).
    void (*showPreserveMode)(int mode) = nullptr;
    // The paper grain at the current project's size (when the paper is on).
    void (*refaitPapier)() = nullptr;
    void (*effaceCurrentFonction)() = nullptr;
    void (*previewRefresh)(int x, int y, int w, int h) = nullptr;
    void (*previewRefreshReset)() = nullptr;
    int (*isStencilShown)() = nullptr;
    void (*changeStencilFlag)(int on) = nullptr;
    void (*refreshStencilHud)(cHudContext* hud, int firstRow, int lastRow, int phase) = nullptr;
    // The current shape function's guides on the project's overlay.
    void (*shapeRefreshHud)(cMultiProject* project, cHudContext* hud) = nullptr;

    // Layer panel.
    void (*lpRedrawLayerChanged)(bool full) = nullptr;
    void (*lpRedrawBGChanged)() = nullptr;
    void (*lpRedrawDModeChanged)() = nullptr;
    void (*lpChangeCurrentLayer)(cLayer* layer, int image, int mode) = nullptr;
    int (*lpGetImageSelection)(int mode, int* first, int* last) = nullptr;
    cWString (*printLayerName)(cWString const& name, int width) = nullptr;
    int (*lpFastLoadSound)(cMultiProject* project, char const* path, double start) = nullptr;
    void (*lpFastFreeSound)() = nullptr;
    bool (*returnLSel)() = nullptr;
    void (*lpFreePanelData)(cMultiProject* project) = nullptr;

    // Display windows and the canvas.
    void (*openMultiMaxiZoom)() = nullptr;
    int (*duGenerateDisplay)() = nullptr;
    bool (*duNeedStencilSelection)() = nullptr;
    void (*refreshGridHud)(cMultiProject* project, cHudContext* hud) = nullptr;
    void (*hGetDisplayData)(int x, int y, Pixel* dst, int w, int h, int skip) = nullptr;
    Pixel (*hGetPixelDisplay)(int x, int y) = nullptr;
    void (*duMakeDisplayImageToBlock)(RGBABlock* block, cMultiProject* project, int frame, int flags) = nullptr;
    // The host callbacks every added display gets.
    tHostPointerWrap hostPointerWrap = nullptr;
    tHostDraw hostDraw = nullptr;

    // Playback controller and preview of a project.
    void (*remoteStopAll)(cMultiProject* project) = nullptr;
    void (*remoteImageChange)(cMultiProject* project) = nullptr;
    void (*proxyTouch)(cMultiProject* project) = nullptr;
    void (*proxyChange)(cMultiProject* project) = nullptr;
    void (*proxyChangeRange)(cMultiProject* project, int first, int last) = nullptr;
    void (*proxyInactivate)(cMultiProject* project) = nullptr;
    void (*proxyLockChange)(cMultiProject* project) = nullptr;
    void (*proxyUnlockChange)(cMultiProject* project) = nullptr;
    // A new preview of the type (negative: the one it has) replaces the project's.
    void (*proxyRemake)(cMultiProject* project, int type) = nullptr;
    // Footage named by a file, saying nothing: null with the refusal in *refusal.
    MovieSequence* (*openMovieSource)(char const* path, cLoadRefusal* refusal) = nullptr;

    // Filter stack panel: its state goes into (comes from) the project's settings.
    void (*stackExport)(cFileConfig* settings) = nullptr;
    void (*stackImport)(cFileConfig* settings) = nullptr;
    // Keyframed filters: the current image changed.
    void (*filter16ImageChange)(double image) = nullptr;
    void (*pluginsRedrawHud)() = nullptr;

    // Requesters and files.
    int (*hTextRequest)(char const* title, char* text, int max) = nullptr;
    PopTool* (*allocPopTool)() = nullptr;
    void (*popToolAddLine)(PopTool* pop, char const* text, int id, int marked, char const* key) = nullptr;
    Pop* (*popToolGetPop)(PopTool* pop) = nullptr;
    void (*freePopTool)(PopTool* pop) = nullptr;
    int (*aiOpenPopup)(Pop* pop, int preselected) = nullptr;
    // The file browser at path; true (path replaced) when a file was chosen.
    bool (*browseFile)(cWString& path) = nullptr;
    RGBABlock* (*faitProjectIcon)(cMultiProject* project) = nullptr;

    // Video devices: every requester learns that video stops (device 65535) or
    // changed; the device panel follows the current project; callbacks run
    // after each event (the requester toolkit's post-event list).
    void (*aiVideoChange)(int device, int input, int mode) = nullptr;
    void (*videoDeviceProjectChange)() = nullptr;
    int (*aiRegisterPostEvent)(cFunctor0 const& callback) = nullptr;
    int (*aiUnregisterPostEvent)(cFunctor0 const& callback) = nullptr;
};

void SetProjectHooks(const cProjectHooks& hooks);
// The hooks in force (for the shell and tests that replace a few).
cProjectHooks const& GetProjectHooks();

namespace nProjectHooks {
void ProjectCreated(cMultiProject* project, cMultiProject* current);
void ProjectDeleting(cMultiProject* project);
void ProjectDeleted(cMultiProject* project);
void ProjectChanged(cMultiProject* previous, cMultiProject* next);
void AIActivateProject();

int ToolDry(int code);
void ShowPreserveMode(int mode);
void RefaitPapier();
void EffaceCurrentFonction();
void PreviewRefresh(int x, int y, int w, int h);
void PreviewRefreshReset();
int IsStencilShown();
void ChangeStencilFlag(int on);
void RefreshStencilHud(cHudContext* hud, int firstRow, int lastRow, int phase);
void ShapeRefreshHud(cMultiProject* project, cHudContext* hud);

void LPRedrawLayerChanged(bool full);
void LPRedrawBGChanged();
void LPRedrawDModeChanged();
// Without a layer panel the layer simply becomes current (PUChangeCurrentLayer).
void LPChangeCurrentLayer(cLayer* layer, int image, int mode);
// Without a layer panel no images are selected: 0.
int LPGetImageSelection(int mode, int* first, int* last);
cWString PrintLayerName(cWString const& name, int width);
// Without a layer panel the sound is still opened into the project (1), and
// freed from the current project.
int LPFastLoadSound(cMultiProject* project, char const* path, double start);
void LPFastFreeSound();
// Whether a layer of the current project is selected.
bool ReturnLSel();
void LPFreePanelData(cMultiProject* project);

void OpenMultiMaxiZoom();
int DUGenerateDisplay();
bool DUNeedStencilSelection();
void RefreshGridHud(cMultiProject* project, cHudContext* hud);
void HGetDisplayData(int x, int y, Pixel* dst, int w, int h, int skip);
// Without a canvas the current project's work block is what is shown.
Pixel HGetPixelDisplay(int x, int y);
void DUMakeDisplayImageToBlock(RGBABlock* block, cMultiProject* project, int frame, int flags);
tHostPointerWrap HostPointerWrap();
tHostDraw HostDraw();

void RemoteStopAll(cMultiProject* project);
void RemoteImageChange(cMultiProject* project);
void ProxyTouch(cMultiProject* project);
void ProxyChange(cMultiProject* project);
void ProxyChange(cMultiProject* project, int first, int last);
void ProxyInactivate(cMultiProject* project);
void ProxyLockChange(cMultiProject* project);
void ProxyUnlockChange(cMultiProject* project);
void ProxyRemake(cMultiProject* project, int type);
// Without the hook no footage opens (damaged).
MovieSequence* OpenMovieSource(char const* path, cLoadRefusal* refusal);

void StackExport(cFileConfig* settings);
void StackImport(cFileConfig* settings);
void Filter16_ImageChange(double image);
void PluginsRedrawHud();

// Without requesters a text request is cancelled (-1) and a popup chooses nothing.
int HTextRequest(char const* title, char* text, int max);
PopTool* AllocPopTool();
void PopToolAddLine(PopTool* pop, char const* text, int id, int marked, char const* key);
Pop* PopToolGetPop(PopTool* pop);
void FreePopTool(PopTool* pop);
int AIOpenPopup(Pop* pop, int preselected);
bool BrowseFile(cWString& path);
RGBABlock* FaitProjectIcon(cMultiProject* project);
void AIVideoChange(int device, int input, int mode);
void VideoDevice_ProjectChange();
// Without a toolkit nothing runs after events: 0.
int AIRegisterPostEvent(cFunctor0 const& callback);
int AIUnregisterPostEvent(cFunctor0 const& callback);
} // namespace nProjectHooks
