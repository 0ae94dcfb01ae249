#include "project/layertiming.h"

#include "project/editundo.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerrules.h"
#include "platform/quitflag.h"
#include "project/multiproject.h"
#include "project/outsidesizes.h"
#include "project/packanim.h"
#include "project/paintundo.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/intern/timestretch.h"
#include "project/intern/timingundo.h"

#include <algorithm>
#include <new>

namespace {

cLayer* Resolve(cLayer* layer)
{
    if (layer)
        return layer;
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mCurrentLayer : nullptr;
}

bool IsCurrent(cLayer* layer)
{
    cMultiProject* project = cMultiProject::Current();
    return project && layer && project->mCurrentLayer == layer;
}

// Position p of a ping-pong run over n images (n >= 2) that bounces at both ends
// without repeating them; r may be negative.
int PingPong(int r, int n)
{
    const int period = 2 * (n - 1);
    const int p = ((r % period) + period) % period;
    return p < n ? p : period - p;
}

// Whether a pending quit stops a run of images, asked every few thousand of them.
bool Stopped(long long done)
{
    return (done & 4095) == 4095 && QuitPending();
}

// Grows an animation layer of range s..e to from..to (from <= s, to >= e), filling
// by the mode (2 to 5); original holds the images as they were. False when a
// pending quit stopped it part way.
bool Extend(cLayer* layer, int mode, int from, int to, cPackAnim* original)
{
    cPackAnim* anim = layer->Anim();
    const int s = layer->Start(), e = layer->Stop();
    long long done = 0;
    // One frame more at the front or the back; from..to passed the frame rule.
    auto front = [layer] { return layer->SetRange((long long)layer->Start() - 1, layer->Stop()); };
    auto back = [layer] { return layer->SetRange(layer->Start(), (long long)layer->Stop() + 1); };
    switch (mode) {
    case kStretchLoop:
        // Inserting at the front shifts the images, so one fixed position walks
        // backwards through the loop.
        while (layer->Start() > from) {
            if (Stopped(++done))
                return false;
            cPackAnim::PasteImage(anim, e - s, anim, 0);
            if (!front())
                return false;
        }
        for (int k = 0; layer->Stop() < to; ++k) {
            if (Stopped(++done))
                return false;
            cPackAnim::PasteImage(anim, k, anim, anim->Count());
            if (!back())
                return false;
        }
        break;
    case kStretchPingPong: {
        const int n = e - s + 1;
        for (int f = s - 1; f >= from; --f) {
            if (Stopped(++done))
                return false;
            cPackAnim::PasteImage(original, PingPong(f - s, n), anim, 0);
            if (!front())
                return false;
        }
        for (int f = e + 1; f <= to; ++f) {
            if (Stopped(++done))
                return false;
            cPackAnim::PasteImage(original, PingPong(f - s, n), anim, anim->Count());
            if (!back())
                return false;
        }
        break;
    }
    case kStretchLast:
        while (layer->Start() > from) {
            if (Stopped(++done))
                return false;
            if (!layer->DuplicateImage(layer->Start()) || !layer->Shift(-1))
                return false;
        }
        while (layer->Stop() < to) {
            if (Stopped(++done))
                return false;
            if (!layer->DuplicateImage(layer->Stop()))
                return false;
        }
        break;
    default: // clear
        while (layer->Start() > from) {
            if (Stopped(++done))
                return false;
            (void)anim->PutNewImage(nullptr, -1, 0); // an empty image: nothing stored
            if (!front())
                return false;
        }
        while (layer->Stop() < to) {
            if (Stopped(++done))
                return false;
            (void)anim->PutNewImage(nullptr, anim->Count(), 0); // an empty image: nothing stored
            if (!back())
                return false;
        }
        break;
    }
    return true;
}

// Removes the images outside from..to (which lies inside the layer's range).
void Cut(cMultiProject* project, cLayer* layer, int from, int to)
{
    const bool current = IsCurrent(layer);
    if (current)
        MultiUndo_DoUndoAndCompressImage(project);
    cPackAnim* anim = layer->Anim();
    for (int n = from - layer->Start(); n > 0; --n)
        anim->RemoveImage(0);
    for (int n = layer->Stop() - to; n > 0; --n)
        anim->RemoveImage(anim->Count() - 1);
    (void)layer->SetRange(from, to); // inside the range it had
    if (current) {
        (void)project->SetCurrentFrame(std::clamp(project->CurrentFrame(), from, to)); // within the range
        PUPostLayerChange(0);
    }
}

// The images resampled to the new length.
cPackAnim* Resample(cMultiProject* project, cPackAnim* anim, int mode, int count)
{
    if (mode == kStretchFast)
        return project->mFieldOrder == 0 ? FastStretchAnim(anim, count) : StretchAnim(project, anim, count, false);
    return StretchAnim(project, anim, count, true);
}

} // namespace

int pu_SlideLayer(cLayer* layer, int start)
{
    layer = Resolve(layer);
    if (!layer)
        return 0;
    if (layer->Start() == start)
        return 1;
    const long long delta = (long long)start - layer->Start();
    const bool current = IsCurrent(layer);
    if (current)
        PUPreLayerChange();
    const bool moved = layer->Shift(delta);
    if (current) {
        if (moved)
            CurrentFrameFollows(layer, delta);
        PUPostLayerChange(1);
    }
    return moved ? 1 : 0;
}

int PUSlideLayer(cLayer* layer, long long start)
{
    layer = Resolve(layer);
    if (!layer || !AllowFrameRange(start, start + layer->Stop() - layer->Start()))
        return 0;
    const int old = layer->Start();
    // Allowed: the start is a frame number.
    if (!pu_SlideLayer(layer, int(start)))
        return 0;
    MakeUndoSlideLayer(layer, old);
    return 1;
}

int pu_UndoStretch(cLayer* layer, int start, int stop, int image, cPackAnim* seq)
{
    layer = Resolve(layer);
    cMultiProject* project = cMultiProject::Current();
    if (!layer || !project) {
        delete seq;
        return 0;
    }
    const bool current = IsCurrent(layer);
    if (!seq) {
        (void)layer->SetRange(start, stop); // back to a range it had
        if (current)
            (void)project->SetCurrentFrame(image); // the frame current when the record was made
        return 1;
    }
    if (current) {
        MultiUndo_DoUndoAndCompressImage(project);
        (void)project->SetCurrentFrame(image); // the frame current when the record was made
    }
    if (!layer->ConvertToAnim(seq, start))
        delete seq;
    if (current)
        ValidImageChange(0);
    nProjectHooks::Filter16_ImageChange(project->CurrentFrame());
    return 1;
}

int PUStretchLayerEx(cLayer* layer, int mode, long long first, long long last, int, int)
{
    cMultiProject* project = cMultiProject::Current();
    layer = Resolve(layer);
    if (!project || !layer || last < first || !AllowFrameRange(first, last))
        return 0;
    // Allowed: both are frame numbers.
    const int start = int(first), stop = int(last);
    const int s = layer->Start(), e = layer->Stop(), c = project->CurrentFrame();
    if (start == s && stop == e)
        return 1;
    const bool current = IsCurrent(layer);
    if (current)
        MultiUndo_DoUndoAndCompressImage(project);

    if (layer->mType == kLayerStill) {
        (void)layer->SetRange(start, stop); // allowed above
        if (current && (c < start || c > stop))
            (void)project->SetCurrentFrame(start); // the range was allowed
        MakeUndoStretchLayer(layer, s, e, c, nullptr);
        PULayerChangeRedraw();
        return 1;
    }
    cPackAnim* anim = layer->Anim();
    if (layer->mType != kLayerAnimation || !anim)
        return 0;
    // Each frame of the new range is an image record: a range from a script or a
    // panel is asked of the budget before any is made.
    const long long images = (long long)stop - start + 1;
    if (!SequenceSizeAllowed(project->mWidth, project->mHeight, images)) {
        WarnSequenceSize(project->mWidth, project->mHeight, images);
        return 0;
    }

    if (current)
        nProjectHooks::ToolDry(0x10004);
    if (mode < kStretchTime || mode > kStretchCut)
        mode = kStretchTime;
    if (s == e && mode != kStretchClear)
        mode = kStretchLast;

    if (mode >= kStretchLoop) {
        // Modes 2 to 5 only extend and mode 6 only cuts; a call that moves one bound
        // in and the other out first extends (mode 6 with empty images), then cuts.
        const bool grows = start < s || stop > e;
        const bool shrinks = start > s || stop < e;
        if (mode == kStretchCut ? shrinks : grows) {
            cPackAnim* before = anim->Clone();
            if (!before)
                return 0;
            if (grows && !Extend(layer, mode == kStretchCut ? kStretchClear : mode, std::min(start, s),
                                 std::max(stop, e), before)) {
                // Stopped by a quit: the layer takes its images back.
                pu_UndoStretch(layer, s, e, c, before);
                if (current)
                    nProjectHooks::ToolDry(4);
                return 0;
            }
            if (shrinks)
                Cut(project, layer, start, stop);
            MakeUndoStretchLayer(layer, s, e, c, before);
        }
    } else {
        cLayer* copy = new (std::nothrow) cLayer(*layer);
        if (!copy)
            return 0;
        cPackAnim* seq = Resample(project, anim, mode, stop - start + 1);
        if (!seq) {
            delete copy;
            return 0;
        }
        if (current)
            PUPreLayerChange();
        bool const taken = layer->ConvertToAnim(seq, start);
        if (!taken) {
            delete seq;
            delete copy;
        }
        if (current) {
            if (taken && (c < start || c > stop))
                (void)project->SetCurrentFrame(start); // the range was allowed
            PUPostLayerChange(0);
        }
        if (!taken)
            return 0;
        MakeUndoChangeLayer(layer, copy);
    }
    if (current)
        nProjectHooks::ToolDry(4);
    PULayerChangeRedraw();
    return 1;
}

int PUStretchLayer(cLayer* layer, int mode, long long start, long long stop)
{
    return PUStretchLayerEx(layer, mode, start, stop, 0, 0);
}
