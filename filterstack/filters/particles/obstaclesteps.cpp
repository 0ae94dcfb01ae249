/*
 * Turns the end time of a particle step into a frame and a pass, and keeps the obstacle picture
 * for that pair in one target block. Read is the engine's way into At, which compares the asked
 * frame, pass and source key with the held ones and calls Make only when they differ. Since one
 * block serves all steps, a returned picture holds good only until the next call that makes
 * another.
 */
#include "filterstack/filters/particles/obstaclesteps.h"

#include "raster/rgbablock.h"

#include <cmath>

namespace nFilterStack {

cObstacleSteps::cObstacleSteps(cImageSource const& source, RGBABlock const* input, cFrame const& frame,
                               RGBABlock* target)
    : mSource(source), mInput(input), mFrame(frame), mTarget(target)
{
}

// Defined here, where RGBABlock is complete: the header only declares it, and mOwned has to delete
// one.
cObstacleSteps::~cObstacleSteps() = default;

RGBABlock const* cObstacleSteps::Read(void* data, double time)
{
    return static_cast<cObstacleSteps*>(data)->At(time);
}

RGBABlock const* cObstacleSteps::At(double time)
{
    if (!std::isfinite(time))
        return nullptr;
    // Step ends lie on the half frames; rounding takes off what the sums left.
    double const end = std::round(2.0 * time * mFrame.rate) / 2.0;
    // At rate 25, time 0.5 gives end 12.5: frame 13 in one pass, or frame 12 with pass 1 when
    // there are two.
    double frame = std::ceil(end);
    int pass = 0;
    if (mFrame.twoPasses) {
        frame = std::floor(end);
        pass = end > frame ? 1 : 0;
    }
    if (mHeld && frame == mHeldFrame && pass == mHeldPass)
        return mValid ? mTarget : nullptr;
    mSource.Time(frame);
    // The frame's own picture is another at each frame.
    std::optional<std::uint64_t> const key =
        mSource.ReadsOwnFrame() ? std::nullopt : mSource.FrameKey(mFrame.keepFields);
    bool const same = mHeld && pass == mHeldPass && key && mHeldKey && *key == *mHeldKey;
    if (!same)
        mValid = Make(pass, frame);
    // A failed Make is held too, so asking again for the same frame and pass answers null without
    // another try.
    mHeld = true;
    mHeldFrame = frame;
    mHeldPass = pass;
    mHeldKey = key;
    return mValid ? mTarget : nullptr;
}

bool cObstacleSteps::Make(int pass, double frame)
{
    if (!mTarget) {
        mOwned = std::make_unique<RGBABlock>(mFrame.width, mFrame.height, true);
        mTarget = mOwned.get();
    }
    if (!mTarget->pixels)
        return false;
    ++mMade;
    RGBABlock* block = nullptr;
    // The bound on frame keeps the cast to int in range. At the current frame, or when this lock
    // gives nothing, the block comes from mInput below.
    if (mSource.ReadsOwnFrame() && frame != mFrame.current && std::fabs(frame) < 1e9)
        block = mSource.LockOwnFrameAt(int(frame), mFrame.keepFields);
    if (!block)
        block = mSource.LockImageSourceBlock(mInput, mFrame.keepFields, false);
    if (!block)
        return false;
    nField::eFieldPosition const field = mFrame.fields[pass];
    if (block->width == mFrame.width && block->height == mFrame.height)
        nField::Copy(block, field, mTarget, nField::kFrame);
    else
        nField::BlitTrilinear(block, field, mTarget, nField::kFrame, 0, 0, mFrame.width, mFrame.height, 0);
    cImageSource::UnlockImageSourceBlock(block);
    return true;
}

} // namespace nFilterStack
