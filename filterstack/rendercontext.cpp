/*
 * Provides a render with its scratch memory and a watcher thread that can end it early. The
 * context makes its block and mask on first use and remembers the first allocation that failed.
 * cAbortContext polls for a quit or a stop by the user and sets the context's abort flag, so the
 * context must outlive it.
 */
#include "filterstack/rendercontext.h"

#include "filterstack/workblocks.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "raster/blocklimits.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "raster/sampleblock.h"

#include <chrono>

namespace nFilterStack {

namespace {

std::atomic<tUserStopQuery> sgStopQuery{nullptr};

bool AskUserStop()
{
    // Loaded once, so the pointer tested is the one called even if another thread replaces it;
    // null falls back to VLNeedStop.
    tUserStopQuery query = sgStopQuery.load();
    return query ? query() : VLNeedStop();
}

} // namespace

void SetUserStopQuery(tUserStopQuery query)
{
    sgStopQuery.store(query);
}

cRenderContext::cRenderContext(int width_, int height_, double frameRate_, double pixelAspect_,
                               nField::eFieldOrder fieldOrder_, int first_, int last_, int current_,
                               double quality_, bool preview_)
    : width(width_), height(height_), frameRate(frameRate_), pixelAspect(pixelAspect_), fieldOrder(fieldOrder_),
      first(first_), last(last_), current(current_), quality(quality_), preview(preview_), abort(false),
      mBlock(nullptr), mMask(nullptr)
{
}

cRenderContext::~cRenderContext()
{
    // A lent block is never stored in mBlock, so the lender's memory is not freed here.
    delete mBlock;
    FreeMaskBlock(mMask);
}

RGBABlock* cRenderContext::RenderBlock() const
{
    RGBABlock* block = mBlock;
    // With a lender, its block is requested on every call, and a failure there does not fall back
    // to an own block.
    if (!block && mLender)
        block = mLender->Block(cWorkBlocks::kScratch, width, height);
    else if (!block)
        block = mBlock = AllocBlockFast(width, height);
    if (!block)
        Refuse(BlockBytes(width, height), width, height);
    return block;
}

RGBABlock* cRenderContext::NewBlock(int w, int h) const
{
    RGBABlock* block = AllocBlockFast(w, h);
    if (!block)
        Refuse(BlockBytes(w, h), w, h);
    return block;
}

cBlockBuffer cRenderContext::NewBuffer(std::size_t bytes) const
{
    cBlockBuffer buffer(bytes);
    if (buffer.Empty())
        Refuse(bytes);
    return buffer;
}

void cRenderContext::Refuse(std::uint64_t bytes, int w, int h) const
{
    // The first caller to set the flag records its request; later refusals are dropped.
    if (mRefused.exchange(true))
        return;
    mRefusal = cRefusal{bytes, w, h};
}

bool cRenderContext::LendScratch(cWorkBlocks* blocks) const
{
    // Null ends a loan and returns false, which here is no error.
    if (!blocks) {
        mLender = nullptr;
        return false;
    }
    // A loan is refused once an own block or another lender exists, so the scratch block does not
    // change under code already using it.
    if (mBlock || mLender)
        return false;
    mLender = blocks;
    return true;
}

MaskBlock* cRenderContext::RenderMask() const
{
    // Never lent; after a failure the next call tries again.
    if (!mMask)
        mMask = AllocMaskBlock(width, height);
    if (!mMask)
        Refuse(nSampleBlock::BudgetBytes<MaskBlock>(width, height), width, height);
    return mMask;
}

cAbortContext::cAbortContext(cRenderContext const& context) : nOS::cThread(cWString(L"VLM:Stack")), mContext(context)
{
}

cAbortContext::~cAbortContext()
{
    // The thread uses the mutex and condition of this object, so it must have ended before they
    // are destroyed.
    Stop();
}

bool cAbortContext::Start()
{
    {
        std::lock_guard<std::mutex> guard(mMutex);
        // Cleared before the thread starts, or a restart after Stop would end at its first poll.
        mStop = false;
    }
    return StartThread();
}

void cAbortContext::Stop()
{
    {
        std::lock_guard<std::mutex> guard(mMutex);
        // Set under the mutex, so the request cannot slip in between the thread's test and its
        // wait.
        mStop = true;
    }
    mWake.notify_all();
    StopASAP();
    Join();
}

void* cAbortContext::ThreadEntry()
{
    using tClock = std::chrono::steady_clock;
    // Asks a second after the start and a second after each answer, by the clock: on a
    // loaded machine the polls take longer than 5 ms each.
    tClock::time_point ask = tClock::now() + std::chrono::seconds(1);
    for (;;) {
        {
            // One 5 ms poll; a stop request wakes it at once.
            std::unique_lock<std::mutex> lock(mMutex);
            tClock::time_point const until = tClock::now() + std::chrono::milliseconds(5);
            if (mWake.wait_until(lock, until, [this] { return mStop; }) || NeedStopASAP())
                return nullptr;
        }
        // A pending quit stops the render at once, and so does a stop the
        // interface raised while the render holds its thread.
        if (QuitPending() || VLStopRaised()) {
            mContext.abort.store(true);
            return nullptr;
        }
        if (tClock::now() < ask)
            continue;
        // Asked without holding the mutex, though Stop still waits in Join until the answer comes.
        if (AskUserStop()) {
            mContext.abort.store(true);
            return nullptr;
        }
        // Counted from the answer, so a slow query does not shorten the pause before the next.
        ask = tClock::now() + std::chrono::seconds(1);
    }
}

} // namespace nFilterStack
