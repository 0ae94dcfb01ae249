// A project's preview object: it stands between the project's frames and what
// wants to show them fast (playback, idle time, edits). The base keeps nothing
// and answers that every frame is up to date; the proxies keep reduced frames
// and the direct renderer keeps none.
#pragma once

class cMultiProject;
class cLayer;
struct RGBABlock;
struct VideoBlock;
class cOSPixelBlock;

class cPPreview {
public:
    explicit cPPreview(cMultiProject* project) : mProject(project) {}
    virtual ~cPPreview() = default;
    cPPreview(cPPreview const&) = delete;
    cPPreview& operator=(cPPreview const&) = delete;

    // 0 none; 1 and 2 the proxy kinds; others the direct renderer.
    virtual int Type() { return 0; }
    // Stores an already composited full-size frame.
    virtual void PutImage(RGBABlock*, int) {}
    // Frames of the range changed.
    virtual void Change(int, int) {}
    // The frame ready to show, or null.
    virtual VideoBlock* GetImage(int) { return nullptr; }
    // The frame brought up to date and copied into the block while nothing else
    // can rewrite it; 0 when there is none.
    virtual int CopyImage(int frame, cOSPixelBlock* into);
    // Whether the frame is up to date.
    virtual int Stat(int) const { return 1; }
    // Up-to-date frames (done) of all (total).
    virtual void Stat(int& done, int& total) const { done = total = 1; }
    // The user is idle / active.
    virtual void Run() {}
    virtual void Stop() {}
    // The project became current / stopped being current.
    virtual void Activate() {}
    virtual void Inactivate() {}
    // Brings one frame up to date now; true when something was rendered.
    virtual int MakeImage(int) { return 0; }
    // Brings a range up to date before playback; 0 when the user aborted.
    virtual int Render(int, int) { return 1; }
    // One idle step.
    virtual int Render() { return 1; }
    // While locked, changes are ignored.
    virtual void LockChange() { ++mChangeLock; }
    virtual void UnlockChange()
    {
        if (mChangeLock > 0)
            --mChangeLock;
    }

    int ChangeLocked() const { return mChangeLock; }
    cMultiProject* Project() const { return mProject; }

protected:
    int mChangeLock = 0;
    cMultiProject* mProject;
};

// A new preview object for a project: types 1 (background fill) and 2 (on
// demand) keep reduced frames, any other type renders directly.
cPPreview* AllocProxy(cMultiProject* project, int type);

// The plain forms; those marked "null-safe" do nothing for null.
void ProxyDelete(cPPreview* p);                       // null-safe
void ProxyChange(cPPreview* p, int first, int last);  // null-safe
void ProxyChange(cPPreview* p);                       // null-safe: every frame
int ProxyMakeImage(cPPreview* p, int frame);          // null-safe
void ProxyRun(cPPreview* p);                          // null-safe
void ProxyStop(cPPreview* p);                         // null-safe
int ProxyType(cPPreview* p);                          // 0 for null
int ProxyRender(cPPreview* p);                        // low byte of one idle step
void ProxyActivate(cPPreview* p);
void ProxyInactivate(cPPreview* p);
void ProxyLockChange(cPPreview* p);
void ProxyUnlockChange(cPPreview* p);
// Marks every frame that shows the changed image of the layer as changed.
void ProxyTouchImage(cPPreview* p, cLayer* layer, int image);

// Settings of previews made later: the size ratio of proxy frames (1 at start;
// 0 counts as 1) and their pixel format (1 at start; 0 keeps 4 bytes a pixel, 1
// YUV 4:2:2, 2 YUV 4:2:2 with alpha).
int ProxyGetRatio();
void ProxySetRatio(int ratio);
int GetProxyMode();
void SetProxyMode(int mode);

// Reduces a 32-bit image by picking pixels evenly (no filtering); dstW, dstH ≥ 1.
void FastResampleDown(unsigned long const* src, int srcW, int srcH, unsigned long* dst, int dstW, int dstH);
