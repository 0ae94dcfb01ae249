/*
 * Runs a window with a live particle preview and, in bin mode, controls to step through presets,
 * apply one to the owning filter or import a library. The interface thread builds the window, the
 * preview filter and the blocks; a second thread steps the renderer and draws. The interface
 * thread stops that thread before it replaces anything both use, then starts it again. A finished
 * frame is handed over by mFrameReady, which the thread sets and TicksCB clears after the refresh.
 * Pointer positions and restart requests travel the other way through atomic members.
 */
#include "filterstack/filters/particles/particlesbrowser.h"

#include "core/clock.h"
#include "core/filesystempath.h"
#include "core/functor.h"
#include "core/mbstring.h"
#include "filterstack/bin.h"
#include "filterstack/binregistry.h"
#include "filterstack/filterbinable.h"
#include "filterstack/filterclass.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parameterpoint.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"
#include "platform/eventloop.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aievents.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/poptool.h"
#include "requester/popup.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "tools/toolhooks.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace nFilterStack {

namespace nParticlesBrowser {

// Preview frames per second: the renderer is given this rate, and the thread rounds its time down
// to multiples of 1/25 s.
constexpr double kPreviewRate = 25.0;

// The names of a folder's entries without "." and "..", sorted; false when it
// cannot be listed.
bool ListFolder(char const* path, std::vector<std::string>& names)
{
    DIR* dir = ::opendir(path);
    if (!dir)
        return false;
    while (dirent const* entry = ::readdir(dir)) {
        std::string const name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes an import add its presets in the same order each
    // time.
    std::sort(names.begin(), names.end());
    return true;
}

// Sizes are compared first, since std::equal reads as many characters of the second string as the
// first one has. The casts are needed because tolower is undefined for negative char values.
bool EqualNoCase(std::string const& a, char const* b)
{
    std::string const other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace nParticlesBrowser

using namespace nParticlesBrowser;

cParticlesBrowser::cParticlesBrowser(cFSFParticles* owner, bool binMode, cParameterPreviewPanel* panel)
    : nOS::cThread(cWString(L"VLM:Particles")), mOwner(owner), mPanel(panel), mBinMode(binMode)
{
    if (mPanel)
        mPanel->SetValueChangedCB(cFunctor0(this, &cParticlesBrowser::ValueChange));
}

// The thread is joined before the objects it draws with are deleted. The post event and the panel
// hold functors that point to this browser, so both are withdrawn before it goes.
cParticlesBrowser::~cParticlesBrowser()
{
    Close();
    StopPreview();
    FreePreview();
    if (mTicking)
        AIUnregisterPostEvent(cFunctor0(this, &cParticlesBrowser::TicksCB));
    if (mPanel)
        mPanel->SetValueChangedCB(cFunctor0());
}

// Call only with the thread stopped. Each pointer is cleared after its release, so a second call
// does nothing. The display block is left alone because the gadget owns it.
void cParticlesBrowser::FreePreview()
{
    delete mRenderer;
    mRenderer = nullptr;
    mHasRenderer = false;
    FreeKeyList(mPathKeys);
    mPathKeys = nullptr;
    delete mPreviewFilter;
    mPreviewFilter = nullptr;
    delete mRenderBlock;
    mRenderBlock = nullptr;
}

// The range start is read here, on the caller's thread, and kept, because BuildRender also runs on
// the preview thread and takes it from the member.
void cParticlesBrowser::StartPreview()
{
    mRangeStart = cFSFParticles::CurrentEngineProject().rangeStart;
    StartThread();
}

// The flag comes first: the renderer's abort points to it, so a frame in progress can end early
// instead of holding up the join. It is cleared only once the thread has ended, or the next
// renderer would start out stopped.
void cParticlesBrowser::StopPreview()
{
    mStopRender = true;
    StopASAP();
    Join();
    mStopRender = false;
}

// Looked up by its id at each use instead of being kept; null when there is no owner or no such
// bin, which callers must test.
cBin* cParticlesBrowser::Bin() const
{
    return mOwner ? cBinRegistry::Locate(mOwner->BinAUID()) : nullptr;
}

void cParticlesBrowser::ComputeDisplayScale()
{
    if (!mRenderBlock || mRenderBlock->width <= 0 || mRenderBlock->height <= 0)
        return;
    cProjectDefaults const project = CurrentProjectDefaults();
    cMultiProject const* current = cMultiProject::Current();
    double const aspect = SafeAspect(current ? current->mPixelRatio : 1.0);
    // Project pixels per block pixel, down and across; the larger one decides, so the whole frame
    // fits.
    double const a = project.height * aspect / mRenderBlock->height;
    double const b = double(project.width) / mRenderBlock->width;
    // The whole frame in the block: the scale of the side that fills it.
    double const s = 1.0 / std::max(a, b);
    // s is block pixels per project pixel, and mDisplayScale is window pixels per project pixel. A
    // 1920 by 1080 project with square pixels in a 480 by 270 block gives s 0.25; with Divider()
    // at 2, mDisplayScale is 0.5.
    mDisplayScale = s * Divider();
    if (mRenderer) {
        mRenderer->outputHorizontalScale = s;
        mRenderer->outputVerticalScale = s;
    }
}

// Runs on the interface thread while the preview is stopped, and on the preview thread at a
// restart. The renderer starts afresh from the preview filter; without a filter it is null, and
// the thread then idles.
void cParticlesBrowser::BuildRender()
{
    delete mRenderer;
    cFSFParticles::cEngineProject project;
    project.rangeStart = mRangeStart;
    mRenderer = mPreviewFilter ? mPreviewFilter->BuildRenderer(project) : nullptr;
    if (mRenderer) {
        mRenderer->frameRate = kPreviewRate;
        mRenderer->abort = &mStopRender;
        mRenderer->verticalAspect = 1.0;
        // Dividing takes the factor of ComputeDisplayScale out again, which leaves block pixels
        // per project pixel.
        mRenderer->outputHorizontalScale = mDisplayScale / Divider();
        mRenderer->outputVerticalScale = mDisplayScale / Divider();
    }
    mHasRenderer = mRenderer != nullptr;
}

// Rebuilds all gadgets and both blocks for the current size, so the preview thread must not be
// running. It is also used after a resize and when the resolution box changes.
void cParticlesBrowser::OpenInterface()
{
    HReq* req = mWindow;
    if (!req)
        return;
    AIRemoveAllButtons(req);
    int const W = mW, H = mH;
    int y = 5, top = 25;
    if (mBinMode) {
        AIAddActionButton(req, kApply, 5, 5, 80, 0, FilterText(42701));
        AIAddPopupButton(req, kPresets, 87, 5, W - 132, 16, "Bin");
        cBin* bin = Bin();
        if (bin && mPresetIndex >= 0 && mPresetIndex < bin->Count())
            AIChangeButtonName(req, kPresets, bin->Item(mPresetIndex)->Name());
        AIAddActionButton(req, kPrevious, W - 43, 5, 18, 0, "");
        AIChangeButtonImage(req, kPrevious, GetBlockFromMenuImage(&ImageHaut), 0);
        AIAddActionButton(req, kNext, W - 23, 5, 18, 0, "");
        AIChangeButtonImage(req, kNext, GetBlockFromMenuImage(&ImageBas), 0);
        AIAddActionButton(req, kImportLibrary, 5, 25, 140, 0, FilterText(10750));
        y = 25;
        top = 45;
    }
    // Check boxes carry their labels on their left: in bin mode they stand clear of
    // the import button.
    int const boxX = mBinMode ? 250 : 150;
    AIAddCheckBox(req, kFullResolution, boxX, y, FilterText(42703), mFullResolution ? 1 : 0);
    AIAddCheckBox(req, kHighQuality, boxX + 100, y, FilterText(42704), mHighQuality ? 1 : 0);
    int const pw = std::max(W - 6, 2), ph = std::max(H - top - 3, 2);
    AIAddInvertButton(req, kPreview, 3, top, pw, ph, "");
    FitFrame(pw, ph);
    delete mRenderBlock;
    // The thread renders into this block, smaller than the shown frame by Divider(), and the blit
    // enlarges it. At least one pixel each way, however small the window.
    mRenderBlock = new RGBABlock(std::max(mFrameW / Divider(), 1), std::max(mFrameH / Divider(), 1), true);
    // The gadget owns the display block from here on.
    mDisplayBlock = new RGBABlock(pw, ph, true);
    AIChangeButtonImage(req, kPreview, mDisplayBlock, 2);
    // A frame announced for the old blocks is forgotten; otherwise the thread would first wait for
    // it to be shown.
    mFrameReady.store(false, std::memory_order_release);
    if (mRenderer)
        ComputeDisplayScale();
}

// Finds the largest centred rectangle with the project's proportions. A 1600 by 900 project with
// square pixels in a 400 by 300 area gives 400 by 225, placed 37 rows down.
void cParticlesBrowser::FitFrame(int pw, int ph)
{
    cProjectDefaults const project = CurrentProjectDefaults();
    cMultiProject const* current = cMultiProject::Current();
    double const w = project.width;
    double const h = project.height * SafeAspect(current ? current->mPixelRatio : 1.0);
    double const k = std::min(pw / w, ph / h);
    mFrameW = std::clamp(int(w * k), 1, pw);
    mFrameH = std::clamp(int(h * k), 1, ph);
    mFrameX = (pw - mFrameW) / 2;
    mFrameY = (ph - mFrameH) / 2;
}

void cParticlesBrowser::Open()
{
    if (mWindow || !mOwner)
        return;
    StopPreview();
    mRangeStart = cFSFParticles::CurrentEngineProject().rangeStart;
    // An empty filter gives the window a renderer at once; LoadBin below replaces it with the
    // preset or a copy of the owner.
    TakePreviewFilter(new cFSFParticles(nullptr));
    BuildRender();
    cWString const title = mOwner->UserName() + FilterText(mBinMode ? 42762 : 42763);
    mWindow = AIOpenReq(mW, mH, mX, mY, kOpenResizable, cMBString(title, cWString::eUTF8).Chars(), MsgReq);
    if (!mWindow) {
        FreePreview();
        return;
    }
    // MsgReq finds the browser through this pointer; messages that come earlier are answered with
    // 1 and otherwise ignored.
    AIPutUserData(mWindow, this);
    mStartTime = 0.0;
    OpenInterface();
    // Has to follow OpenInterface: LoadBin previews only when the window and the render block
    // exist.
    LoadBin(mPresetIndex);
    if (!mTicking) {
        AIRegisterPostEvent(cFunctor0(this, &cParticlesBrowser::TicksCB));
        mTicking = true;
    }
}

void cParticlesBrowser::Close()
{
    if (mWindow)
        AICloseReq(mWindow);
}

// In bin mode, previews the preset at index and remembers it; otherwise index is ignored and a
// copy of the owner is previewed. Either way the thread is stopped before the preview filter
// changes and restarted afterwards.
void cParticlesBrowser::LoadBin(int index)
{
    if (mBinMode) {
        cBin* bin = Bin();
        if (!bin || index < 0 || index >= bin->Count())
            return;
        // Kept even when no window is open, so that Open later starts with this preset.
        mPresetIndex = index;
        // Without the window nothing is previewed.
        if (!mWindow || !mRenderBlock)
            return;
        StopAndClear();
        if (!mPreviewFilter)
            TakePreviewFilter(new cFSFParticles(nullptr));
        cBinable const* preset = bin->Item(index);
        // The browser's bin holds presets of its own class: each is taken.
        (void)mPreviewFilter->Load(bin->Index(), bin->Folder(), preset->InstanceAUID().WString());
        AIChangeButtonName(mWindow, kPresets, preset->Name());
        Restart();
        return;
    }
    if (!mWindow || !mRenderBlock || !mOwner)
        return;
    StopAndClear();
    // The preview works on a copy, because the pointer's path is written into its keys and must
    // not reach the owner's.
    TakePreviewFilter(new cFSFParticles(*mOwner, true));
    mPreviewFilter->PatchNotInStack();
    mReload = false;
    Restart();
}

// Takes ownership of the filter and deletes the previous one, so the thread must be stopped and no
// renderer may still be using the old one.
void cParticlesBrowser::TakePreviewFilter(cFSFParticles* filter)
{
    delete mPreviewFilter;
    mPreviewFilter = filter;
    // Held locked for the copy's life: the keys the preview thread writes (the
    // pointer's path) send no notice, so no notice's guard of the automatic
    // keys runs off the interface thread.
    if (KeyList* keys = mPreviewFilter ? mPreviewFilter->Keys() : nullptr)
        keys->ops.lockrefresh(keys);
}

// Unlike FreePreview, this keeps the preview filter and the render block, so the next preset can
// be loaded into the same filter.
void cParticlesBrowser::StopAndClear()
{
    StopPreview();
    delete mRenderer;
    mRenderer = nullptr;
    mHasRenderer = false;
    FreeKeyList(mPathKeys);
    mPathKeys = nullptr;
}

// Expects the thread to be stopped. A zero start time makes the thread rebuild the renderer and
// path on its first pass; presses made before now are marked as answered.
void cParticlesBrowser::Restart()
{
    mStartTime = 0.0;
    mRestartsTaken = mRestartsAsked.load();
    mRangeStart = cFSFParticles::CurrentEngineProject().rangeStart;
    // Before BuildRender, which copies mDisplayScale into the new renderer.
    ComputeDisplayScale();
    BuildRender();
    StartPreview();
}

void cParticlesBrowser::NextBin()
{
    cBin* bin = Bin();
    int const count = bin ? bin->Count() : 0;
    if (count == 0)
        return;
    // Wraps round: of 5 presets, 4 is followed by 0. An index left beyond the end by a shrunken
    // bin also goes to 0.
    int next = mPresetIndex + 1;
    if (next >= count || next < 0)
        next = 0;
    LoadBin(next);
}

void cParticlesBrowser::PrevBin()
{
    cBin* bin = Bin();
    int const count = bin ? bin->Count() : 0;
    if (count == 0)
        return;
    int previous = mPresetIndex - 1;
    // Before the first comes the last. An index now beyond the end also lands on the last: index 9
    // with 5 presets gives 4.
    if (previous < 0 || previous >= count)
        previous = count - 1;
    LoadBin(previous);
}

void cParticlesBrowser::Apply()
{
    cBin* bin = Bin();
    if (!bin || !mOwner || mPresetIndex < 0 || mPresetIndex >= bin->Count())
        return;
    // A preset of the bin, of the owner's class: taken.
    (void)mOwner->Load(bin->Index(), bin->Folder(), bin->Item(mPresetIndex)->InstanceAUID().WString());
}

// Goes through the folder tree and adds one preset per .set file. root stays the same in every
// recursion, because preset names are made from the path below it.
void cParticlesBrowser::ScanDir(cWString const& root, cFileSystemPath const& folder)
{
    cBin* bin = Bin();
    std::vector<std::string> names;
    if (!bin || !ListFolder(folder.Chars(), names))
        return;
    for (std::string const& name : names) {
        cFileSystemPath const path = folder + cWString(name.c_str(), cWString::eUTF8);
        struct stat info {};
        // Links are not followed: a link to a folder above would never end.
        if (::lstat(path.Chars(), &info) != 0 || S_ISLNK(info.st_mode))
            continue;
        if (S_ISDIR(info.st_mode)) {
            if (!EqualNoCase(name, "CVS"))
                ScanDir(root, path);
            continue;
        }
        // The length test leaves out a file named just ".set", which would have no name of its
        // own.
        if (!S_ISREG(info.st_mode) || name.size() <= 4 || !EqualNoCase(name.substr(name.size() - 4), ".set"))
            continue;
        cFSFParticles imported(nullptr);
        imported.LoadSETFile(path);
        auto* preset = new cFilterBinable(&imported, bin);
        std::string text = cMBString(path.WString(), cWString::eUTF8).Chars();
        std::string const rootText = cMBString(root, cWString::eUTF8).Chars();
        // With root /a/lib, the file /a/lib/fire/blue.set loses the root, the leading slash and
        // the four characters of its extension, and is named Presets/fire/blue.
        text.erase(0, std::min(rootText.size(), text.size()));
        std::replace(text.begin(), text.end(), '\\', '/');
        text.erase(0, text.find_first_not_of('/') == std::string::npos ? text.size() : text.find_first_not_of('/'));
        text.erase(text.size() - std::min<size_t>(4, text.size()));
        preset->Name(cWString(("Presets/" + text).c_str(), cWString::eUTF8));
        bin->Add(preset);
    }
}

// Reads the particlelibs folder under the configuration folder; without a configuration folder
// nothing is imported.
void cParticlesBrowser::ImportLibrary()
{
    std::string const home = nToolHooks::ConfigHome();
    if (home.empty())
        return;
    cFileSystemPath folder(cWString(home.c_str(), cWString::eUTF8));
    folder += L"particlelibs";
    ScanDir(folder.WString(), folder);
}

void cParticlesBrowser::PresetMenu(PopTool& menu) const
{
    cBin* bin = Bin();
    // Each line carries its bin index as its id, so the choice still names the right preset after
    // sorting.
    for (int i = 0; bin && i < bin->Count(); ++i)
        menu.AddLine(cMBString(bin->Item(i)->Name()).Chars(), i, 0, nullptr);
    menu.Sort();
}

void cParticlesBrowser::TicksCB()
{
    if (mFrameReady.load(std::memory_order_acquire)) {
        if (mWindow)
            AIRefreshButton(mWindow, kPreview);
        // Cleared only after the refresh, because from then on the thread may write to the display
        // block again.
        mFrameReady.store(false, std::memory_order_release);
    }
    if (mReload) {
        LoadBin(mPresetIndex);
        // Cleared whether or not LoadBin could do anything, so a reload that is not possible is
        // not retried at every tick.
        mReload = false;
    }
}

void cParticlesBrowser::ValueChange()
{
    if (mPanel && mPanel->Value())
        Open();
    else
        Close();
}

// Runs on the interface thread. The flag is set after both coordinates, so a thread that sees it
// finds the new position.
void cParticlesBrowser::TakePointer(void const* data)
{
    auto const* gadget = static_cast<AIGadgetMsg const*>(data);
    if (!gadget || !HasRenderer() || mDisplayScale <= 0.0)
        return;
    // From gadget pixels to project pixels: with the frame at (0, 37) and a scale of 0.25, a point
    // at (100, 137) becomes (400, 400).
    mPointerX.store((gadget->x - mFrameX) / mDisplayScale);
    mPointerY.store((gadget->y - mFrameY) / mDisplayScale);
    mPointerMoved = true;
}

int cParticlesBrowser::MsgReq(HReq* req, int message, void* data)
{
    auto* browser = static_cast<cParticlesBrowser*>(AIGetUserData(req));
    return browser ? browser->Msg(req, message, data) : 1;
}

int cParticlesBrowser::Msg(HReq* req, int message, void* data)
{
    // data has a different type for each message, so it is read as a gadget message only for these
    // three.
    bool const fromGadget =
        message == kAIMsgGadgetDown || message == kAIMsgGadgetUp || message == kAIMsgGadgetTrack;
    auto const* gadget = fromGadget ? static_cast<AIGadgetMsg const*>(data) : nullptr;
    int const id = gadget ? gadget->id : 0;
    switch (message) {
    case kAIMsgResizing:
        if (auto* size = static_cast<AIReqResizeMsg*>(data)) {
            size->w = std::max(size->w, int(kMinimumSize));
            size->h = std::max(size->h, int(kMinimumSize));
        }
        break;
    case kAIMsgTakeRect:
        if (auto const* rect = static_cast<AIReqRectMsg const*>(data)) {
            // OpenInterface replaces both blocks, so the thread has to be gone first; it starts
            // again once they are ready.
            StopPreview();
            AILockReqRefresh(req);
            AIRemoveAllButtons(req);
            mX = rect->x;
            mY = rect->y;
            mW = std::max(rect->w, int(kMinimumSize));
            mH = std::max(rect->h, int(kMinimumSize));
            AIResizeReq(req, mX, mY, mW, mH);
            OpenInterface();
            AIUnlockReqRefresh(req);
            if (HasRenderer())
                StartPreview();
        }
        break;
    case kAIMsgAskClose:
        if (mTicking) {
            AIUnregisterPostEvent(cFunctor0(this, &cParticlesBrowser::TicksCB));
            mTicking = false;
        }
        StopPreview();
        if (auto const* rect = static_cast<AIReqCloseMsg const*>(data)) {
            mX = rect->x;
            mY = rect->y;
            mW = std::max(rect->w, int(kMinimumSize));
            mH = std::max(rect->h, int(kMinimumSize));
        }
        // Cleared before the panel's value changes below: that change can call ValueChange and
        // Close, which then finds no window to close twice.
        mWindow = nullptr;
        // Only forgotten, since the block belongs to the gadget.
        mDisplayBlock = nullptr;
        FreePreview();
        if (mPanel && mPanel->Value())
            mPanel->Value(false);
        break;
    case kAIMsgGadgetDown:
        if (id == kPreview && HasRenderer()) {
            TakePointer(data);
            // A press only counts up; the thread notices the difference and restarts the
            // simulation itself, so the interface does not wait for a join.
            ++mRestartsAsked;
        } else if (id == kPresets) {
            cBin* bin = Bin();
            if (!bin || bin->Count() == 0)
                break;
            PopTool menu;
            PresetMenu(menu);
            int const chosen = AIOpenPopup(menu.GetPop(), -1);
            if (chosen >= 0 && chosen < bin->Count())
                LoadBin(chosen);
        }
        break;
    case kAIMsgGadgetTrack:
        if (id == kPreview)
            TakePointer(data);
        break;
    case kAIMsgGadgetUp:
        switch (id) {
        case kPreview:
            TakePointer(data);
            break;
        case kNext:
            NextBin();
            break;
        case kPrevious:
            PrevBin();
            break;
        case kApply:
            Apply();
            break;
        case kHighQuality:
            // Nothing is rebuilt: the thread reads this at its next frame.
            mHighQuality = !mHighQuality;
            AIChangeCheckBox(req, kHighQuality, mHighQuality ? 1 : 0);
            break;
        case kFullResolution:
            mFullResolution = !mFullResolution;
            // The render block's size depends on Divider(), so the interface is rebuilt with the
            // thread stopped.
            StopPreview();
            OpenInterface();
            if (HasRenderer())
                StartPreview();
            break;
        case kImportLibrary:
            ImportLibrary();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 1;
}

void cParticlesBrowser::NewPathKeys()
{
    FreeKeyList(mPathKeys);
    mPathKeys = NewKeyList("", "");
    if (!mPathKeys)
        return;
    mPathKeys->ops.lockrefresh(mPathKeys);
    mPathKeys->ops.addparams(mPathKeys, 1, "", 5, mPointerX.load(), mPointerY.load(), 0.0);
}

void* cParticlesBrowser::ThreadEntry()
{
    auto stopping = [this] { return NeedStopASAP() || JoinInProgress(); };
    while (!stopping()) {
        // The display block must not be overwritten until the last frame has been shown. The stop
        // test inside the wait is essential: while the interface thread is joining, it cannot run
        // TicksCB to clear the flag.
        while (mFrameReady.load(std::memory_order_acquire)) {
            nOS::SleepMilliSeconds(10);
            if (stopping())
                return nullptr;
        }
        double const t = nOS::CurrentTime();
        std::uint64_t const asked = mRestartsAsked.load();
        // A zero start time means the simulation has not begun. Several presses before this point
        // are answered by one restart.
        if (asked != mRestartsTaken.load() || mStartTime == 0.0) {
            // Taken before the rebuild: a press during it asks again.
            mRestartsTaken = asked;
            BuildRender();
            mStartTime = t;
            NewPathKeys();
        }
        if (!mRenderer || !mRenderBlock || !mDisplayBlock) {
            nOS::SleepSeconds(0.05);
            continue;
        }
        double const e = t - mStartTime;
        // Time is rounded down to a whole frame: 0.13 s gives frame 3, at 0.12 s. Passes that fall
        // within the same frame draw nothing.
        double const f = std::floor(e * kPreviewRate) * (1.0 / kPreviewRate);
        if (f != mRenderer->lastTime) {
            // exchange reads and clears the flag in one step, so a movement arriving meanwhile is
            // kept for the next frame.
            if (mPointerMoved.exchange(false)) {
                if (!mPathKeys)
                    NewPathKeys();
                if (mPathKeys && mPreviewFilter && mPreviewFilter->Keys()) {
                    // The key is set 0.05 s ahead of the frame about to be stepped: at 0.12 s and
                    // 25 frames a second, that is position 4.25.
                    mPathKeys->ops.changepos(mPathKeys, (f + 0.05) * mRenderer->frameRate, 0);
                    mPathKeys->ops.setval(mPathKeys, 1, mPointerX.load(), mPointerY.load(), 0.0);
                    mPathKeys->ops.addkey(mPathKeys, 1);
                    // The whole path is copied over the centre's keys of each emitter that has
                    // them, so those emitters follow the pointer.
                    for (auto const* emitter : mRenderer->emitters)
                        if (emitter->centre && emitter->centre->MainKeyID() != 0)
                            kl_copyline(mPathKeys, mPreviewFilter->Keys(), 1, emitter->centre->MainKeyID());
                }
            }
            mRenderer->NextTime(f);
            mRenderer->Render(mRenderBlock, !mHighQuality, nField::kFrame);
            nField::Blit(mRenderBlock, nField::kFrame, mDisplayBlock, nField::kFrame, mFrameX, mFrameY, mFrameW,
                         mFrameH);
            // Set after the blit with release order, which pairs with the acquire in TicksCB:
            // whoever sees the flag also sees the finished pixels.
            mFrameReady.store(true, std::memory_order_release);
            // The interface thread shows it at its next wait.
            PostTick();
            // Render draws over what the block holds, so it is emptied for the next frame.
            mRenderBlock->Clear();
        }
        // Each pass lasts at least 20 ms: after 5 ms of work the thread sleeps for 15.
        double const left = 0.02 - (nOS::CurrentTime() - t);
        if (left > 0)
            nOS::SleepSeconds(left);
    }
    return nullptr;
}

} // namespace nFilterStack
