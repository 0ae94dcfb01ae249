// The particle preset browser of a Particles filter: a window with a live,
// animated preview of the project's whole frame, centred in its pane,
// computed on a thread of its own ("VLM:Particles"). In bin
// mode it steps through the presets of the Particles bin and applies one to
// the filter; in preview mode it shows the filter's own settings and follows
// the filter's preview check box. A press or a drag on the preview moves
// every emitter there.
#pragma once

#include "core/thread.h"

#include <atomic>
#include <cstdint>

class PopTool;
class cBin;
class cFileSystemPath;
class cWString;
struct HReq;
struct KeyList;
struct RGBABlock;

namespace nFilterStack {

class cFSFParticles;
class cParameterPreviewPanel;
class cRenderParticle;

class cParticlesBrowser : public nOS::cThread {
public:
    // Gadget ids of the window.
    enum eGadget : int {
        kPreview = 1,
        kPresets = 2,
        kNext = 3,
        kPrevious = 4,
        kApply = 5,
        kHighQuality = 6,
        kFullResolution = 7,
        kImportLibrary = 8
    };
    static constexpr int kMinimumSize = 400;

    // binMode: the presets of the bin, else the owner's own settings (with
    // the owner's preview check box as panel).
    cParticlesBrowser(cFSFParticles* owner, bool binMode, cParameterPreviewPanel* panel);
    ~cParticlesBrowser() override;

    // Opens the window and starts the preview; nothing when it is open.
    void Open();
    void Close();
    // The preview is reloaded from the owner at the next tick.
    void Reload() { mReload = true; }
    // Bin mode: the preset at index (nothing outside the bin); preview mode: the
    // owner's settings. With the window closed only the index moves.
    void LoadBin(int index);
    void PrevBin();
    void NextBin();
    // The current preset into the owner.
    void Apply();
    // Imports every ".set" file of the folder's tree into the Particles bin,
    // named "Presets/" and the path below root.
    void ScanDir(cWString const& root, cFileSystemPath const& folder);
    // The "particlelibs" folder of the configuration, through ScanDir.
    void ImportLibrary();
    // One line per preset (its bin index as id), sorted by name; slashes make sub-menus.
    void PresetMenu(PopTool& menu) const;

    void TicksCB();
    void ValueChange();
    int Msg(HReq* req, int message, void* data);
    static int MsgReq(HReq* req, int message, void* data);

    HReq* Window() const { return mWindow; }
    bool BinMode() const { return mBinMode; }
    int PresetIndex() const { return mPresetIndex; }
    cFSFParticles* PreviewFilter() const { return mPreviewFilter; }
    bool HasRenderer() const { return mHasRenderer.load(); }
    RGBABlock const* RenderBlock() const { return mRenderBlock; }
    double DisplayScale() const { return mDisplayScale; }
    bool FrameReady() const { return mFrameReady.load(std::memory_order_acquire); }
    // Restarts of the preview asked by presses on it, and the last of them the
    // preview thread has taken.
    std::uint64_t RestartsAsked() const { return mRestartsAsked.load(); }
    std::uint64_t RestartsTaken() const { return mRestartsTaken.load(); }

protected:
    void* ThreadEntry() override;

private:
    cBin* Bin() const;
    // Takes the project's values for the engines, then starts the preview thread.
    void StartPreview();
    // Stops the preview thread and waits for it.
    void StopPreview();
    // Stops the preview and frees its renderer and pointer path.
    void StopAndClear();
    // The animation from its start on the current preview filter.
    void Restart();
    void BuildRender();
    void OpenInterface();
    // The project's frame fitted into the preview of pw x ph, proportions kept, centred.
    void FitFrame(int pw, int ph);
    void ComputeDisplayScale();
    int Divider() const { return mFullResolution ? 1 : 2; }
    // The pointer's place on the preview in project units.
    void TakePointer(void const* data);
    void NewPathKeys();
    // The preview's filter (owned; the one before is freed), its key list held locked.
    void TakePreviewFilter(cFSFParticles* filter);
    void FreePreview();

    cFSFParticles* mOwner;
    cFSFParticles* mPreviewFilter = nullptr;
    cRenderParticle* mRenderer = nullptr;
    // Whether a renderer exists, for the interface thread while the preview runs.
    std::atomic<bool> mHasRenderer{false};
    // The renderer's break: raised while the preview thread is asked to stop,
    // so that a long advance ends at once.
    std::atomic<bool> mStopRender{false};
    cParameterPreviewPanel* mPanel;
    HReq* mWindow = nullptr;
    int mX = 100, mY = 100, mW = kMinimumSize, mH = kMinimumSize;
    double mStartTime = 0.0;
    std::atomic<bool> mFrameReady{false};
    RGBABlock* mRenderBlock = nullptr;
    int mPresetIndex = 0;
    std::atomic<double> mPointerX{0.0};
    std::atomic<double> mPointerY{0.0};
    std::atomic<bool> mPointerMoved{false};
    KeyList* mPathKeys = nullptr;
    // A restart asked while the thread restarts is taken at its next round.
    std::atomic<std::uint64_t> mRestartsAsked{0};
    std::atomic<std::uint64_t> mRestartsTaken{0};
    // What the engines take from the project, read on the interface thread:
    // the preview thread reads no project.
    double mRangeStart = 0.0;
    double mDisplayScale = 1.0;
    // Where the preview gadget shows the project's frame (the render block, scaled).
    int mFrameX = 0, mFrameY = 0, mFrameW = 1, mFrameH = 1;
    std::atomic<bool> mHighQuality{false};
    bool mFullResolution = true;
    RGBABlock* mDisplayBlock = nullptr;
    bool mBinMode;
    bool mReload = false;
    bool mTicking = false;
};

} // namespace nFilterStack
