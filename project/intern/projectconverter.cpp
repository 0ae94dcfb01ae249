/*
 * Converts a project in one pass from the constructor: it checks the arguments, allocates the new
 * project, works out the fitted image size, then rebuilds the layers and carries settings, effect
 * stack and sound over. Images go through ConvertAnim, which either copies them or renders them
 * through a clip over the source sequence. The fitted size must be known before any layer is
 * converted. A failure leaves mDone false, and the ConvertProject functions then delete what was
 * built.
 */
#include "project/intern/projectconverter.h"

#include "core/fileconfig.h"
#include "core/localstring.h"
#include "project/convertproject.h"
#include "project/framerate.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/layerrules.h"
#include "project/intern/moviepackanim.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/intern/projectcopy.h"
#include "project/sourceclip.h"
#include "project/workgauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// value × ratio + 0.5 truncated toward zero, kept within int.
int Scale(int value, double ratio)
{
    // With ratio 1.25, 7 gives 8.75 + 0.5 and so 9, while -7 gives -8.75 + 0.5 and so -8. The
    // clamp comes before the cast because a double outside int's range has no defined conversion.
    const double v = std::trunc(value * ratio + 0.5);
    return int(std::clamp(v, -2.0e9, 2.0e9));
}

// The settings a converted layer takes: all but identity, links, type, size,
// range, selection and images.
void CopySettings(cLayer* to, cLayer const* from)
{
    TakeLayerSettings(to, from);
    to->mWord10 = from->mWord10;
    to->mReal = from->mReal;
}

void DropLayer(cMultiProject* project, cLayer* layer)
{
    PURemoveLayer(project, layer);
    PUFreeLayer(layer);
}

} // namespace

cProjectConverter::cProjectConverter(cMultiProject* source, int width, int height, nField::eFieldOrder fieldOrder,
                                     double frameRate, bool stretchToProjectRate, bool timeInterpolation,
                                     double pixelRatio, bool correctAspect, int rotation, bool stretchImage,
                                     int first, int last, std::string const& word)
    : mSource(source), mFittedWidth(width), mFittedHeight(height), mWidth(width), mHeight(height),
      mFieldOrder(fieldOrder), mFrameRate(frameRate), mStretchToProjectRate(stretchToProjectRate),
      mTimeInterpolation(timeInterpolation), mPixelRatio(pixelRatio), mCorrectAspect(correctAspect),
      mRotation(rotation), mStretchImage(stretchImage)
{
    // Written as !(pixelRatio > 0.0) so that a NaN is refused too. After this return mResult is
    // still null.
    if (!source || width < 1 || height < 1 || !nFrameRate::Allowed(frameRate) || !(pixelRatio > 0.0))
        return;
    const std::string name = NewName(word);
    mResult = MultiProject_Alloc(width, height, name.c_str(), frameRate, pixelRatio, fieldOrder,
                                 source->FirstFrame());
    if (!mResult)
        return;
    // ConvertAnim reads the fitted size, so this comes before the layers.
    FitSize();
    // A layer the new project starts with would otherwise stay among the converted ones.
    if (cLayer* initial = mResult->FirstLayer())
        DropLayer(mResult, initial);
    mResult->mCurrentLayer = nullptr;
    if (!ConvertLayers(first, last))
        return;
    // When every layer was dropped, or the source had none, the project gets a new one, since the
    // code below reads the first layer's range.
    if (!mResult->FirstLayer())
        PUNewLayer(mResult, nullptr);
    CarrySettings();

    // The inner std::max keeps the clamp's bounds in order when the layer stops before it starts.
    cLayer* top = mResult->FirstLayer();
    mResult->mCurrentLayer = top;
    // Within the layer's range.
    (void)mResult->SetCurrentFrame(
        std::clamp(mResult->CurrentFrame(), top->Start(), std::max(top->Start(), top->Stop())));
    // Success is settled here; the stack settings and the sound track that follow are not checked.
    mDone = true;

    // The effect stack panel holds the current project's stack; the stored record
    // of any other project is already up to date.
    const bool current = source == cMultiProject::Current();
    if (current)
        source->SaveStack();
    if (source->mStackSettings && mResult->mStackSettings)
        *mResult->mStackSettings = *source->mStackSettings;
    if (current)
        mResult->LoadStack();

    TakeSoundTrack(mResult, source);
}

std::string cProjectConverter::NewName(std::string const& word) const
{
    // With the word "conv", "Walk - conv -  1" is cut back to "Walk", and the numbers are tried
    // from 1 again; if that name is still open, the result is "Walk - conv -  2". An empty word
    // cuts at the first " - " of the name.
    const std::string s = mSource ? mSource->mName : "";
    const std::string p = word.empty() ? std::string(" - ") : " - " + word + " - ";
    const std::size_t at = s.find(p);
    const std::string base = at == std::string::npos ? s : s.substr(0, at);
    for (int n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof(number), "%2d", n);
        std::string name = base + p + number;
        // The stored name is cut to its field: compare what would be stored.
        if (name.size() >= cMultiProject::kNameSize)
            name.resize(cMultiProject::kNameSize - 1);
        if (!MultiProject_TestName(name.c_str(), 1))
            return name;
    }
}

void cProjectConverter::FitSize()
{
    // Unstretched images keep the source's size, with width and height swapped for a quarter turn.
    if (!mStretchImage) {
        mFittedWidth = Turned() ? mSource->mHeight : mSource->mWidth;
        mFittedHeight = Turned() ? mSource->mWidth : mSource->mHeight;
        return;
    }
    if (!mCorrectAspect) {
        mFittedWidth = mWidth;
        mFittedHeight = mHeight;
        return;
    }
    // Heights are multiplied by their pixel ratio so that both shapes compare in the same unit;
    // the lower bound of 1 keeps the divisions below from meeting zero.
    double sw = mSource->mWidth;
    double sh = std::max(1.0, mSource->mHeight * mSource->mPixelRatio);
    if (Turned())
        std::swap(sw, sh);
    const double pw = mWidth;
    const double ph = std::max(1.0, mHeight * mPixelRatio);
    double fw, fh;
    // The side that meets the page first sets the scale. With ratios of 1, a 1920 x 1080 source on
    // a 720 x 576 page is the wider shape and becomes 720 x 405; a 720 x 576 source on 1920 x 1080
    // takes the other branch and becomes 1350 x 1080. Dividing by mPixelRatio turns the height
    // back into page pixels.
    if (sw / sh > pw / ph) {
        fw = pw + 0.4999;
        fh = sh * pw / sw / mPixelRatio + 0.5;
    } else {
        fh = ph / mPixelRatio + 0.5;
        fw = sw * ph / sh + 0.5;
    }
    // Very thin shapes could round down to 0, so each side keeps at least one pixel.
    mFittedWidth = std::max(1, int(std::min(fw, 1.0e9)));
    mFittedHeight = std::max(1, int(std::min(fh, 1.0e9)));
}

bool cProjectConverter::ConvertLayers(int first, int last)
{
    // A source without a positive rate is not stretched.
    const double r = mStretchToProjectRate && mSource->mFrameRate > 0.0 ? mFrameRate / mSource->mFrameRate : 1.0;
    const int newFirst = mStretchToProjectRate ? Scale(first, r) : first;
    // The stretched range ends where its last frame's copies end, as a layer's does.
    const int newLast =
        mStretchToProjectRate ? int(std::clamp(double(newFirst) + std::max(1, Scale(last - first + 1, r)) - 1,
                                               -2.0e9, 2.0e9))
                              : last;

    for (cLayer* l = PUGetLastLayer(mSource); l; l = PUGetPrevLayer(mSource, l)) {
        cLayer* layer = PUNewNamedLayer(mResult, nullptr, kLayerStill, l->mName);
        if (!layer)
            return false;
        int start = l->Start(), stop = l->Stop();
        if (mStretchToProjectRate) {
            // The length is scaled, not the stop, so the last frame keeps all its copies: at ratio
            // 2, frames 5..14 become 10..29, where a scaled stop would end at 28. A layer keeps at
            // least one frame however far it shrinks.
            start = Scale(l->Start(), r);
            stop = start + std::max(1, Scale(l->Stop() - l->Start() + 1, r)) - 1;
        }
        CopySettings(layer, l);
        // The last test leaves out layers that stop before they start.
        const bool meets = start <= newLast && stop >= newFirst && start <= stop;
        const int from = std::max(start, newFirst), to = std::min(stop, newLast);
        // A stretch that takes a layer past the frames a project holds is
        // refused whole, said once; another type keeps its stretched range.
        long long const rangeStart = meets ? from : start, rangeStop = meets ? to : stop;
        if (!layer->SetRange(rangeStart, rangeStop)) {
            AllowFrameRange(rangeStart, rangeStop); // says the bound
            return false;
        }
        // Image indexes count from the layer's start in source frames, while from and to are
        // frames of the new project. For a layer 5..14 and a range 8..20, i0 is 3 and i1 is 9; at
        // ratio 2 those seven images fill frames 16..29, a count of 14.
        const int i0 = std::max(first, l->Start()) - l->Start();
        const int i1 = std::min(last, l->Stop()) - l->Start();

        if (l->mType == kLayerAnimation) {
            if (!meets || !l->Anim()) {
                DropLayer(mResult, layer);
                continue;
            }
            cPackAnim* converted = ConvertAnim(l->Anim(), i0, i1, to - from + 1);
            if (!converted)
                return false;
            // The layer owns the sequence only once this succeeds; until then it is deleted here.
            if (!layer->ConvertToAnim(converted)) {
                delete converted;
                return false;
            }
        } else if (l->mType == kLayerStill) {
            if (!meets) {
                DropLayer(mResult, layer);
                continue;
            }
            // A still is wrapped in a sequence of one image so that it takes the same path through
            // ConvertAnim as an animation.
            cPackAnim* one = AnimInitAnimEx(l->mName, l->mWidth, l->mHeight);
            if (!one)
                return false;
            cPackAnim* converted = l->PasteToAnim(l->Start(), one, 0) ? ConvertAnim(one, 0, 0, 1) : nullptr;
            // The converted image takes the place of the new layer's empty one.
            const bool pasted = converted && layer->SwapFromAnim(from, converted, 0);
            // Both helpers go whether or not the swap worked. The converted one goes first, as it
            // was made from a frame source over the other, which must outlive that source.
            delete converted;
            delete one;
            if (!pasted)
                return false;
        } else if (l->mType == kLayerInstance) {
            // An instance has no images converted; its layer keeps just the copied settings and
            // the clipped range.
            if (!meets) {
                DropLayer(mResult, layer);
                continue;
            }
        }
    }
    return true;
}

cPackAnim* cProjectConverter::ConvertAnim(cPackAnim* sequence, int i0, int i1, int count)
{
    // The indexes must lie within the sequence, which matters when a layer's range is longer than
    // its images: the whole conversion then fails.
    if (!sequence || i0 < 0 || i1 < i0 || i1 >= sequence->Count() || count < 1)
        return nullptr;
    // With the same number of images, equal sizes and no rotation there is nothing to render, so
    // the images are pasted across one by one.
    if (count == i1 - i0 + 1 && mFittedWidth == mWidth && mFittedHeight == mHeight && mWidth == mSource->mWidth &&
        mHeight == mSource->mHeight && mRotation == 0 && sequence->Width() == mWidth &&
        sequence->Height() == mHeight) {
        cPackAnim* copy = AnimInitAnimEx(sequence->Name(), sequence->Width(), sequence->Height());
        if (!copy)
            return nullptr;
        for (int i = i0; i <= i1; ++i)
            if (!cPackAnim::PasteImage(sequence, i, copy, i - i0)) {
                delete copy;
                return nullptr;
            }
        return copy;
    }

    // Every path from here on runs down to the matching Off, so no return may be put in between.
    nWorkGauge::On(GetLocalString(22141));
    cPackAnim* result = nullptr;
    if (MovieSequence* movie = MoviePackAnim(mSource, sequence)) {
        cPackAnimParent* clip = new (std::nothrow) cPackAnimParent(
            movie, static_cast<eAlphaMode>(movie->mAlphaMode), i0, i1, mFittedWidth, mFittedHeight,
            static_cast<nField::eFieldOrder>(movie->mFieldOrder), mWidth, mHeight, mFieldOrder, count,
            mTimeInterpolation, mRotation);
        // The frame source is closed here only when no clip was made to take it over.
        if (!clip) {
            movie->mClose(movie);
        } else {
            // Each image holds a reference on the clip, which goes with the last one.
            result = new (std::nothrow) cPackAnim(mWidth, mHeight, clip->GetLink(0));
            // No image refers to the clip yet, so it has to be deleted directly.
            if (!result) {
                delete clip;
            } else if (!result->Preload(clip->GetLink(0), count)) {
                // Deleting the sequence drops its images' references and the clip with them;
                // deleting the clip as well would free it twice.
                delete result;
                result = nullptr;
            }
        }
    }
    nWorkGauge::Off();
    return result;
}

void cProjectConverter::CarrySettings()
{
    mResult->mBackgroundFlags = mSource->mBackgroundFlags;
    mResult->mBackground1 = mSource->mBackground1;
    mResult->mBackground2 = mSource->mBackground2;
    TakeProjectSettings(mResult, mSource);
}

cMultiProject* ConvertProject(cMultiProject* source, int width, int height, nField::eFieldOrder fieldOrder,
                              double frameRate, bool stretchToRate, bool timeInterpolation, double pixelRatio,
                              bool correctAspect, int rotation, bool stretchImage, int first, int last)
{
    cProjectConverter converter(source, width, height, fieldOrder, frameRate, stretchToRate, timeInterpolation,
                                pixelRatio, correctAspect, rotation, stretchImage, first, last,
                                GetLocalString(22140));
    // Refused arguments leave no project at all, a later failure a half-built one that has to be
    // deleted.
    if (!converter.mDone) {
        if (converter.mResult)
            MultiProject_Delete(converter.mResult);
        return nullptr;
    }
    return converter.mResult;
}

cMultiProject* ConvertProject(cMultiProject* source, int width, int height, nField::eFieldOrder fieldOrder,
                              double frameRate, bool stretchToRate, bool timeInterpolation, double pixelRatio,
                              bool correctAspect, int rotation, bool stretchImage)
{
    // Checked here because the frame range is asked of the source before the other overload can
    // test it.
    if (!source)
        return nullptr;
    return ConvertProject(source, width, height, fieldOrder, frameRate, stretchToRate, timeInterpolation, pixelRatio,
                          correctAspect, rotation, stretchImage, ProjectGetFirstImageNum(source),
                          ProjectGetLastImageNum(source));
}

cMultiProject* ConvertProject(cMultiProject* source)
{
    if (!source)
        return nullptr;
    // The wide range takes in layers whole, and without a stretch it is used unscaled. Sequences
    // of the project's own size are then copied without rendering.
    return ConvertProject(source, source->mWidth, source->mHeight,
                          static_cast<nField::eFieldOrder>(source->mFieldOrder), source->mFrameRate, false, false,
                          source->mPixelRatio, false, 0, false, -100000000, 100000000);
}
