/*
 * Turns footage into a new animation layer or into the custom brush. The opened sequence serves
 * only to learn size, rate, frame count and modes; it is closed before a clip is built from the
 * path, and a project-sized or brush-sized sequence is then linked to that clip. RexxLoadSequence
 * and NewLayerReadOnly settle the frame range and hand over to XGereLoadSequence, while
 * LoadLayerReadOnly and the brush loader build their own clips. Whatever was made before a failed
 * step is freed on the way out, and the layer is taken out of the project before it is freed.
 */
#include "projectfile/sequenceload.h"

#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/mousechange.h"
#include "playback/moviesequence.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/outsidesizes.h"
#include "project/packanim.h"
#include "project/sourceclip.h"
#include "raster/rgbablock.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"
#include "tools/custombrush/brushimage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace {

void CloseSequence(MovieSequence* seq)
{
    if (seq && seq->mClose)
        seq->mClose(seq);
}

cWString PathText(char const* path)
{
    return cWString(path, cWString::eDefault);
}

// A sequence of w x h over every frame of the clip; the clip is deleted when it fails.
cPackAnim* LinkedSequence(cPackAnimParent* clip, int w, int h)
{
    // Once this succeeds the callers delete only the sequence, never the clip; the clip is deleted
    // here just when there is no sequence to link it to.
    auto* anim = new (std::nothrow) cPackAnim(w, h, clip->GetLink(0));
    if (!anim)
        delete clip;
    return anim;
}

// The last frame of count (at least 1) frames from first, bounded.
int LastOf(int first, int count)
{
    // Summed in 64 bits, because a large first plus the count can pass INT_MAX. First 10 with
    // count 5 gives 14, and a count of 0 gives first itself.
    long long const last = (long long)first + std::clamp(count, 1, nLimits::kSequenceImages) - 1;
    return int(std::min<long long>(last, INT_MAX));
}

} // namespace

int SequenceImageCount(int c, double rate, double projectRate)
{
    // Written as a negated condition so that NaN, infinite, zero and negative rates all keep the
    // plain count, merely clamped.
    if (!(std::isfinite(rate) && rate > 0.0 && std::isfinite(projectRate) && projectRate > 0.0))
        return std::clamp(c, 1, nLimits::kSequenceImages);
    // Playable rates lie within 0.5 to 200 frames a second: at most 400 images a frame.
    double const limit = std::min(double(nLimits::kSequenceImages), double(c) * 400.0);
    // 48 frames at 24 a second in a project at 30 give 60.0001, cut to 60. The small addition
    // keeps a quotient that falls just under a whole number from losing an image.
    double const v = double(c) * projectRate / rate + 0.0001;
    // The comparison comes before the cast, so a value too large for int is never converted; the
    // limit is taken instead.
    if (!(v < limit))
        return std::max(int(limit), 1);
    return std::max(int(v), 1);
}

void SequenceLayerName(char const* path, char* out, int size)
{
    if (!out || size < 1)
        return;
    std::string name = path ? path : "";
    std::size_t const n = name.size();
    // Only a dot exactly four bytes from the end counts: "a01.jpeg" keeps its extension, and its
    // digits too, as they no longer end the name.
    if (n > 3 && name[n - 4] == '.')
        name.resize(n - 4);
    while (!name.empty() && name.back() >= '0' && name.back() <= '9')
        name.pop_back();
    // One byte of the buffer is held back for the closing zero, so a size of 8 keeps at most 7
    // bytes.
    std::size_t const keep = std::min<std::size_t>(name.size(), std::size_t(std::min(size - 1, 127)));
    std::memcpy(out, name.data(), keep);
    out[keep] = 0;
}

int XGereLoadSequence(cMultiProject* project, MovieSequence* seq, char const* path, int first, int last,
                      nField::eFieldOrder order, int stretch, int, int time, int preload)
{
    cBusyPointer busy;
    // The sequence is closed on this path too, since the caller gives it up whatever the result;
    // CloseSequence accepts null.
    if (!project || !seq || !path || seq->mFrameCount < 1 || seq->mWidth < 1 || seq->mHeight < 1) {
        CloseSequence(seq);
        return 0;
    }
    int const n = seq->mFrameCount - 1;
    first = std::clamp(first, 0, n);
    // Out-of-range requests shrink to the footage: with 100 frames, 120 to 300 becomes 99 to 99, a
    // single image.
    last = std::min(last, n);
    if (last < first)
        last = first;
    int c = last - first + 1;
    if (time)
        c = SequenceImageCount(c, seq->mFrameRate, project->mFrameRate);
    c = std::min(c, nLimits::kSequenceImages);

    int const srcW = stretch ? project->mWidth : seq->mWidth;
    int const srcH = stretch ? project->mHeight : seq->mHeight;
    // Nothing may read seq from here on; its size, rate and frame count have been taken above.
    CloseSequence(seq);
    auto* clip = new (std::nothrow)
        cPackAnimParent(PathText(path), GetAlphaLoadMode(), first, last, srcW, srcH, order, project->mWidth,
                        project->mHeight, nField::eFieldOrder(project->mFieldOrder), c, false, 0);
    if (!clip)
        return 0;
    cPackAnim* anim = LinkedSequence(clip, project->mWidth, project->mHeight);
    if (!anim)
        return 0;
    // Footage whose first image cannot be read (damaged, cut, too large to hold)
    // makes no layer: the load fails, with the reader's warning.
    if (!clip->FirstFrameReads()) {
        delete anim;
        return 0;
    }
    if (preload)
        anim->Preload(clip->GetLink(0), 0);
    cLayer* layer = PUNewLayer(project, PUGetPrevLayer(project, project->mCurrentLayer));
    if (!layer) {
        delete anim;
        return 0;
    }
    SequenceLayerName(path, layer->mName, cLayer::kNameSize);
    // At most nLimits::kSequenceImages from frame 0: within the frames a project holds.
    if (!layer->ConvertToAnim(anim)) {
        delete anim;
        PUFreeLayer(PURemoveLayer(project, layer));
        return 0;
    }
    return layer->mID;
}

int RexxLoadSequence(char const* path, nField::eFieldOrder order, int stretch, int fix, int time, int first,
                     int count, int preload)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !path)
        return 0;
    MovieSequence* seq = OpenMovieFileSequence(path);
    if (!seq)
        return 0;
    if (count <= 0) {
        first = 0;
        count = seq->mFrameCount;
    }
    return XGereLoadSequence(project, seq, path, first, LastOf(first, count), order, stretch, fix, time, preload);
}

int NewLayerReadOnly(cMultiProject* project, char const* path, nField::eFieldOrder order, int fix, int first,
                     int count)
{
    if (!project || !path)
        return 0;
    MovieSequence* seq = OpenMovieFileSequence(path);
    if (!seq)
        return 0;
    if (count <= 0) {
        first = 0;
        count = seq->mFrameCount;
    }
    return XGereLoadSequence(project, seq, path, first, LastOf(first, count), order, 0, fix, 0, 0);
}

cLayer* LoadLayerReadOnly(cMultiProject* project, char const* path, nField::eFieldOrder order, int, int first,
                          int count, int sizeFlags, eAlphaMode alpha)
{
    if (!project || !path)
        return nullptr;
    MovieSequence* seq = OpenMovieFileSequence(path);
    if (!seq)
        return nullptr;
    seq->mAlphaMode = int(alpha);
    if (count < 1) {
        first = 0;
        count = seq->mFrameCount;
    }
    // Counts come from project files: kept within the footage.
    int const n = seq->mFrameCount;
    // With 50 frames, first 45 and count 20 give frames 45 to 49. Footage without frames still
    // yields first 0 and count 1, because the upper bounds are held at 0 and 1.
    first = std::clamp(first, 0, std::max(n - 1, 0));
    count = std::clamp(count, 1, std::max(n - first, 1));
    // Two images a frame when a field order is given: 5 frames make 10 images.
    int const c = order != 0 ? count * 2 : count;
    int w = project->mWidth, h = project->mHeight;
    if (sizeFlags & 2) {
        w = seq->mWidth;
        h = seq->mHeight;
    }
    // Comes after the choice of size, so 486 replaces the height whether it came from the project
    // or the footage; the width is left alone.
    if (seq->mWidth == 720 && seq->mHeight == 480 && (sizeFlags & (4 | 8)))
        h = 486;
    eAlphaMode const mode = eAlphaMode(seq->mAlphaMode);
    CloseSequence(seq);
    // Checked only after the close, so this return leaves no sequence open.
    if (w < 1 || h < 1)
        return nullptr;
    auto* clip = new (std::nothrow) cPackAnimParent(PathText(path), mode, first, LastOf(first, count), w, h, order,
                                                    w, h, nField::eFieldOrder(0), c, true, 0);
    if (!clip)
        return nullptr;
    // The sequence has the project's size even where the clip keeps the footage's.
    cPackAnim* anim = LinkedSequence(clip, project->mWidth, project->mHeight);
    if (!anim)
        return nullptr;
    cLayer* layer = PUNewNamedLayer(project, PUGetLastLayer(project), 1, path);
    if (!layer) {
        delete anim;
        return nullptr;
    }
    if (!layer->ConvertToAnim(anim)) {
        delete anim;
        PUFreeLayer(PURemoveLayer(project, layer));
        return nullptr;
    }
    return layer;
}

int RexxLoadSequenceBrush(char const* path, nField::eFieldOrder, int, int time, int first, int count, int preload)
{
    cBusyPointer busy;
    if (!path)
        return 0;
    MovieSequence* seq = OpenMovieFileSequence(path);
    if (!seq)
        return 0;
    int c = seq->mFrameCount;
    if (time) {
        cMultiProject const* project = cMultiProject::Current();
        // Without a current project the rate passed is 0, which SequenceImageCount answers with
        // the unconverted count.
        c = SequenceImageCount(c, seq->mFrameRate, project ? project->mFrameRate : 0.0);
    }
    // Only zero means every frame; a negative count is raised to 1 by the clamp below.
    if (count == 0)
        count = seq->mFrameCount;
    first = std::max(first, 0);
    count = std::clamp(count, 1, nLimits::kSequenceImages);
    c = std::clamp(c, 1, nLimits::kSequenceImages);
    int const w = seq->mWidth, h = seq->mHeight;
    auto const order = nField::eFieldOrder(seq->mFieldOrder);
    eAlphaMode const mode = eAlphaMode(seq->mAlphaMode);
    CloseSequence(seq);
    // The brush's frames take the footage's size: one the rule refuses makes no brush.
    if (!SequenceSizeAllowed(w, h, c)) {
        WarnSequenceSize(w, h, c, path);
        return 0;
    }
    auto* clip = new (std::nothrow)
        cPackAnimParent(PathText(path), mode, first, LastOf(first, count), w, h, order, w, h, order, c, true, 0);
    if (!clip)
        return 0;
    cPackAnim* anim = LinkedSequence(clip, w, h);
    if (!anim)
        return 0;
    // Footage whose first image cannot be read leaves the brush as it was.
    if (!clip->FirstFrameReads()) {
        delete anim;
        return 0;
    }
    if (preload)
        anim->Preload(clip->GetLink(0), c);
    return Custombrush16FromAnim(&HImage.ToolCtx, anim) ? 1 : 0;
}
