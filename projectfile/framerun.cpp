#include "projectfile/framerun.h"

#include "core/cpuinfo.h"
#include "core/loadrefusal.h"
#include "core/savebreak.h"
#include "projectfile/saverunstop.h"
#include "raster/blocklimits.h"
#include "requester/aigauge.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Frames of fewer pixels are read and written on the taking thread: a thread
// would cost more than such a frame's work.
constexpr long long kLeastPixelsAtOnce = 64 * 64;

// The frames under way at most: each processor works one while the taking
// thread puts the one before in place.
int MostFrames(int count, int width, int height)
{
    int const processors = nOS::nCPUInfo::ProcessorCount();
    if (processors < 2 || count < 2 || (long long)width * height < kLeastPixelsAtOnce)
        return 1;
    return std::min({count, processors + 1, cOrderedRun::kMaxWindow});
}

// The blocks of a frame's size kept for a writer on the taking thread (a
// movie's, or a still's that writes no frames at once): a copy and its own.
constexpr std::uint64_t kTakerBlocks = 2;

// Whether the budget's room holds one frame more, beside the k under way:
// its block, the preparations of all of them, and the taking thread's writer.
bool RoomForFrame(int k, int width, int height, int scratch)
{
    std::uint64_t const block = BlockBytes(width, height);
    std::uint64_t const blocks = 1 + std::uint64_t(scratch) * std::uint64_t(k + 1) + kTakerBlocks;
    std::uint64_t const room = OutsideMemoryRoom();
    return block == 0 || room / block >= blocks;
}

} // namespace

cFrameRun::cFrameRun(MovieSequence* sequence, int first, int count, cSaveRunStop& report, cAIGauge& gauge,
                     tPrepare prepare, int scratch)
    : mSequence(sequence), mFirst(first), mReport(report), mGauge(gauge), mPrepare(std::move(prepare)),
      mUserStops(UserStopApplies())
{
    if (!sequence || count < 1)
        return;
    int const most = MostFrames(count, sequence->mWidth, sequence->mHeight);
    for (int k = 0; k < most; ++k) {
        // The first frame's block is the one a serial loop takes; each further one
        // only where the budget holds it beside what the frames under way take.
        if (k > 0 && !RoomForFrame(k, sequence->mWidth, sequence->mHeight, scratch))
            break;
        auto slot = std::make_unique<cSlot>();
        slot->block.reset(AllocBlock(sequence->mWidth, sequence->mHeight));
        if (!slot->block)
            break;
        mSlots.push_back(std::move(slot));
    }
    if (mSlots.empty())
        return;
    cOrderedRun::cWork work;
    work.first = Read;
    work.second = Prepare;
    work.data = this;
    mRun = std::make_unique<cOrderedRun>(count, int(mSlots.size()), work);
}

cFrameRun::~cFrameRun()
{
    if (mRun)
        mRun->Stop();
    for (auto& slot : mSlots)
        slot->saves.Drop();
    SyncSaveFolders(mFolders);
}

void cFrameRun::ReadFrame(int item, cSlot& s)
{
    s.prepared = false;
    s.stopped = eSaveBreak::kNone;
    s.hadFile = false;
    cHoldWarnings hold(s.held);
    s.read = ReadFrameOf(mSequence, mFirst + item, s.block.get());
}

void cFrameRun::Read(void* data, int item, int slot)
{
    auto* self = static_cast<cFrameRun*>(data);
    if (!self->mSequence->mReadsAtOnce)
        self->ReadFrame(item, *self->mSlots[std::size_t(slot)]);
}

void cFrameRun::Prepare(void* data, int item, int slot)
{
    auto* self = static_cast<cFrameRun*>(data);
    cSlot& s = *self->mSlots[std::size_t(slot)];
    if (self->mSequence->mReadsAtOnce)
        self->ReadFrame(item, s);
    if (!s.read.read)
        return;
    if (!self->mPrepare) {
        s.prepared = true;
        return;
    }
    cHoldWarnings hold(s.held);
    cSaveStopGather gather;
    cDeferSaves defer(s.saves);
    std::optional<cUserStopRelay> relay;
    if (self->mUserStops)
        relay.emplace(self->mUserStopped);
    s.prepared = self->mPrepare(item, s.block.get());
    s.stopped = gather.Why();
    s.hadFile = gather.HadFile();
}

bool cFrameRun::Poll(void* data)
{
    auto* self = static_cast<cFrameRun*>(data);
    if (self->mReport.Trace(self->mGauge, self->mPosition))
        return true;
    // The frames under way stop as the taking thread's saves would.
    self->mUserStopped.store(true, std::memory_order_relaxed);
    return false;
}

RGBABlock* cFrameRun::Take(int i, int position)
{
    if (!mRun)
        return nullptr;
    mPosition = position;
    if (!mRun->Take(i, Poll, this)) {
        mUserStopped.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    cSlot& s = *mSlots[std::size_t(i % Window())];
    s.held.Say();
    if (!s.read.read) {
        // As a serial read: its refusal said once, and a read the break cut short stops the run.
        if (s.read.refusal && !LoadBreakPending())
            WarnLoadRefusal(s.read.refusal);
        if (SaveBreakPending())
            mReport.Stop();
        return nullptr;
    }
    if (s.stopped != eSaveBreak::kNone) {
        // Told to the run's gather, as the frame's save would have on this thread.
        WarnSaveStopped(s.stopped, s.hadFile);
        return nullptr;
    }
    return s.prepared ? s.block.get() : nullptr;
}

bool cFrameRun::Put(int i)
{
    return mRun && mSlots[std::size_t(i % Window())]->saves.Put(&mFolders);
}

void cFrameRun::Release(int i)
{
    if (!mRun)
        return;
    cSlot& s = *mSlots[std::size_t(i % Window())];
    s.saves.Drop();
    s.held.Clear();
    mRun->Release(i);
}
