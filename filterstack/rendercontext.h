// The render context of one stack render, and the watchdog thread that raises
// its abort flag when the user asks to stop.
#pragma once

#include "core/thread.h"
#include "raster/blockbuffer.h"
#include "raster/field.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

struct MaskBlock;
struct RGBABlock;

namespace nFilterStack {

class cWorkBlocks;

class cRenderContext {
public:
    cRenderContext(int width, int height, double frameRate, double pixelAspect, nField::eFieldOrder fieldOrder,
                   int first, int last, int current, double quality, bool preview);
    ~cRenderContext();
    cRenderContext(cRenderContext const&) = delete;
    cRenderContext& operator=(cRenderContext const&) = delete;

    // Scratch images of the context's size, made on first request and kept
    // with their contents until the context goes; null, and the render
    // refused (Refuse), when out of memory.
    RGBABlock* RenderBlock() const;
    MaskBlock* RenderMask() const;
    // While a stack renders, the scratch image is the one the stack keeps from
    // render to render, when the context has made none of its own: true when
    // the loan is taken. Null ends the loan.
    bool LendScratch(cWorkBlocks* blocks) const;

    // A block or buffer of bytes (of w x h pixels where given) that a filter
    // could not have: the filter leaves its frame, the stack runs no filter
    // after it, puts the source back and ends the render in "NOMEM". The first
    // refusal of a render is kept; safe from the render's threads.
    struct cRefusal {
        std::uint64_t bytes = 0;
        int width = 0;
        int height = 0;
    };
    void Refuse(std::uint64_t bytes, int w = 0, int h = 0) const;
    // A filter's own uncleared block of w x h (the caller frees it), or buffer of
    // bytes; null or empty, and the render refused, when out of memory.
    RGBABlock* NewBlock(int w, int h) const;
    cBlockBuffer NewBuffer(std::size_t bytes) const;
    bool Refused() const { return mRefused.load(); }
    cRefusal Refusal() const { return mRefusal; }

    int width;
    int height;
    double frameRate;
    double pixelAspect;
    nField::eFieldOrder fieldOrder;
    int first;
    int last;
    int current;
    double quality; // 1.0 for real frames, lower for previews
    bool preview;
    // Raised by the watchdog (another thread), read by the stack and the filters;
    // once set it stays set.
    mutable std::atomic<bool> abort;

private:
    mutable RGBABlock* mBlock;
    mutable MaskBlock* mMask;
    mutable cWorkBlocks* mLender = nullptr;
    mutable std::atomic<bool> mRefused{false};
    mutable cRefusal mRefusal;
};

// The question the watchdog asks about once a second: whether the user wants
// the render to stop. VLNeedStop unless replaced (null restores it).
using tUserStopQuery = bool (*)();
void SetUserStopQuery(tUserStopQuery query);

// The watchdog "VLM:Stack": polls every 5 ms for its own stop, for a pending
// quit and for a raised stop request (VLStopRaised) and, about once a second,
// asks the user stop query; any of them raises the context's abort flag and
// ends the thread.
class cAbortContext : public nOS::cThread {
public:
    explicit cAbortContext(cRenderContext const& context);
    ~cAbortContext() override;

    // Starts the thread; false when it cannot (the render goes on without cancel).
    bool Start();
    // Wakes the thread, asks it to stop and waits for it.
    void Stop();

protected:
    void* ThreadEntry() override;

private:
    cRenderContext const& mContext;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
};

} // namespace nFilterStack
