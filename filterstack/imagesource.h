// Where a filter takes a second image from (its own input, the current image,
// the spare page, paper, stencil, the custom brush, the composite of this or
// another open project, or one layer) and how the render time maps to a frame
// of that source before, within and after its range. At render time the
// holder sets the time, the filter sets the render context, locks the image as
// a new block and unlocks it when done.
#pragma once

#include "core/array.h"
#include "core/point2d.h"
#include "core/wstring.h"

#include <cstdint>
#include <optional>
#include <random>

class cFileConfig;
class cLayer;
class cMultiProject;
class PopTool;
struct ByteBlock;
struct RGBABlock;

namespace nFilterStack {
class cRenderContext;
}

class cImageSource {
public:
    enum eImageSourceType : int {
        kInput = 0,
        kCurrentImage = 1,
        kComposite = 2,
        kSpare = 3,
        kBrush = 4,
        kPaper = 5,
        kStencil = 6,
        kProject = 7,
        kProjectFile = 8,
        kLayer = 9,
        kLayerAt = 1000,   // + position of the layer in the current project
        kProjectAt = 2001, // + index among the open projects
        kByID = 3002,      // + unique id of a layer of the current project, else of a project
    };

    cImageSource();
    explicit cImageSource(int type);
    cImageSource(cImageSource const& other);
    cImageSource& operator=(cImageSource const& other);
    ~cImageSource() = default;

    // The render context's pixel aspect, field order and rate.
    void Set(nFilterStack::cRenderContext const& context);
    // Chooses the source; 1 when it took effect. A project that was never saved
    // is taken only when the user agrees; a refusal leaves the value as it was.
    int Type(int type);
    // The open project at that index (type 7), saved or not; 0 (unchanged) without one.
    int UseProject(int index);
    int Type() const { return mType; }
    // The popup of sources, the line `current` marked (owned by the caller).
    PopTool* DoPopup(int current);
    void DoName();
    cWString const& Name() const { return mName; }

    cWString PreBehaviorName() const;
    cWString BehaviorName() const;
    cWString PostBehaviorName() const;
    cWString FlipName() const;

    int RawWidth() const;
    int RawHeight() const;
    int Width() const { return RawWidth(); }
    int Height() const;
    double SrcPixelAspectRatio() const;
    cPoint2D Handle() const;

    double SrcLength() const;
    double SrcStart() const;
    double SrcCurrent() const;
    // The source's frame position for a render time.
    double SrcPosition(double time) const;

    cMultiProject* GetProject() const;
    cLayer* GetLayer() const;

    // A cleared block of the output size (raw: without the aspect correction).
    RGBABlock* RenderBlock(bool raw) const;
    // Which image a lock at the value's time reads (keepFields as the lock
    // takes it): two times with the same key give the same image while
    // nothing is edited. None where the frame is drawn at random.
    std::optional<std::uint64_t> FrameKey(bool keepFields) const;
    // What decides the images the source gives at every time: its settings,
    // the project it reads and the edits of that project and the current one.
    std::uint64_t Stamp() const;
    // A new block holding the source at the value's time; free it with UnlockImageSourceBlock.
    // Null, Refused set, when a block it takes is refused.
    RGBABlock* LockImageSourceBlock(RGBABlock const* current, bool keepFields, bool raw) const;
    // The bytes of a block the last lock could not have (it then gave none); 0 otherwise.
    std::uint64_t Refused() const { return mRefused; }
    static void UnlockImageSourceBlock(RGBABlock const* block);
    // Whether the source is the picture of the frame being rendered (the
    // filter's input, the current image), which the render hands over.
    bool ReadsOwnFrame() const { return mType == kInput || mType == kCurrentImage; }
    // The picture such a source is at another frame: the current layer's
    // picture at that frame, prepared as a lock prepares one; free it with
    // UnlockImageSourceBlock. Null without a current layer.
    RGBABlock* LockOwnFrameAt(int frame, bool keepFields) const;
    void FlipBlock(RGBABlock* block, bool keepFields) const;
    void BlitImage(RGBABlock const* source, RGBABlock* output, bool keepFields) const;

    void Save(cFileConfig* config, cWString const& section, cWString const& prefix) const;
    void Load(cFileConfig* config, cWString const& section, cWString const& prefix);

    // Settings.
    int Offset() const { return mOffset; }
    void Offset(int v) { mOffset = v; }
    int PreBehavior() const { return mPreBehavior; }
    void PreBehavior(int v) { mPreBehavior = v; }
    int Behavior() const { return mBehavior; }
    void Behavior(int v) { mBehavior = v; }
    int PostBehavior() const { return mPostBehavior; }
    void PostBehavior(int v) { mPostBehavior = v; }
    bool FlipX() const { return mFlipX; }
    void FlipX(bool on) { mFlipX = on; }
    bool FlipY() const { return mFlipY; }
    void FlipY(bool on) { mFlipY = on; }
    int LayerID() const { return mLayerID; }
    cWString const& Path() const { return mPath; }
    double Time() const { return mTime; }
    void Time(double t) { mTime = t; }
    double RenderAspect() const { return mRenderAspect; }
    void RenderAspect(double aspect) { mRenderAspect = aspect; }
    int RenderFieldOrder() const { return mRenderFieldOrder; }
    double RenderRate() const { return mRenderRate; }

private:
    // What a type resolves to.
    struct cResolved {
        enum eKind { kNone, kCurrent, kBrushAnim, kOtherProject, kOneLayer } kind = kNone;
        cMultiProject* project = nullptr;
        cLayer* layer = nullptr;
    };
    cResolved Resolve() const;
    // A random frame of the range: a whole frame, its second half one time in two.
    double RandomFrame(double start, double length) const;
    // Whether SrcPosition(t) draws a random frame.
    bool RandomAt(double t) const;
    void ProjectFrame(cMultiProject* project, RGBABlock* output, bool keepFields) const;
    // The layer's picture at a frame of its project, into the output.
    void LayerFrame(cMultiProject* project, cLayer* layer, int frame, RGBABlock* output, bool keepFields) const;

    int mType = kInput;
    int mLayerID = 0;
    cWString mName;
    int mOffset = 0;
    int mPreBehavior = 5;
    int mBehavior = 1;
    int mPostBehavior = 5;
    bool mFlipX = false;
    bool mFlipY = false;
    cWString mPath;
    double mRenderAspect = 1.0;
    int mRenderFieldOrder = 0;
    double mRenderRate = 30.0;
    double mTime = 0.0;
    mutable cMultiProject* mProject = nullptr;
    mutable cLayer* mLayer = nullptr;
    cArray<int> mFrameList;
    // Each value draws from its own generator: copies on other threads share nothing.
    mutable std::minstd_rand mRandom;

private:
    // A block of a lock's work, the refusal kept when it cannot be had.
    RGBABlock* WorkBlock(int w, int h, bool cleared) const;
    mutable std::uint64_t mRefused = 0;
};

// The block cleared, the text drawn twice in red over a black shadow, red
// diagonals and red bands along the edges.
void FillErrorBlock(RGBABlock* block, cWString const& text);
// Each mask byte as an opaque grey pixel, sampled nearest-first into the block.
void BlitMask(ByteBlock const* mask, RGBABlock* block);
