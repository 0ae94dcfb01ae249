/*
 * Shows a video device's frames inside a gadget. The device's thread enters at VideoCB, which
 * copies a frame into mBlock, sets mPending and posts a tick; Ticks then draws the block into the
 * requester's image and clears the flag. The flag hands the single block from one thread to the
 * other, so it is not written while being drawn. The gadget owns the button through freeData and
 * freeFunction.
 */
#include "requester/videobutton.h"

#include "core/functor.h"
#include "platform/eventloop.h"
#include "platform/ospixelblock.h"
#include "raster/pivideo.h"
#include "requester/aibuttoncalls.h"
#include "requester/aievents.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"

namespace {

cFunctor0 TickOf(cVideoButton* button)
{
    return cFunctor0(button, &cVideoButton::Ticks);
}

} // namespace

bool VideoButtonFit(int gx, int gy, int gw, int gh, double w, double h, double a, int* x, int* y, int* pw, int* ph)
{
    // Written as negated comparisons so that NaN is refused too.
    if (gw < 1 || gh < 1 || !(w > 0) || !(h > 0) || !(a > 0))
        return false;
    // z is source pixels per screen pixel across, z / a down; the tighter direction decides. 640 x
    // 480 of aspect 1 in 200 x 120: 1.67 > 1.33, so z = 480 / 120 = 4, giving 160 x 120 with 20
    // free at each side.
    double const z = double(gw) / gh > w / (h * a) ? (h * a) / gh : w / gw;
    *pw = int(w / z);
    *ph = int(h / (z / a));
    *x = gx + (gw - *pw) / 2;
    *y = gy + (gh - *ph) / 2;
    return true;
}

cVideoButton::cVideoButton(VideoDevice* device, int input, int mode, HReq* req, int id)
    : mDevice(device), mReq(req)
{
    VideoInfo info{};
    // Each early return leaves mHandle null and mTicking false, which the destructor relies on to
    // undo only what was done.
    if (!device || !device->EnumModes || !device->Start || !device->EnumModes(device, input, mode, &info))
        return;
    int gx = 0, gy = 0, gw = 0, gh = 0;
    AIGetButtonPos(req, id, &gx, &gy, &gw, &gh, 1);
    if (!VideoButtonFit(gx + 1, gy + 1, gw - 1, gh - 1, double(info.width), double(info.height), info.aspect, &mX,
                        &mY, &mWidth, &mHeight))
        return;
    bool const yuv = info.pixelFormat == 1 || info.pixelFormat == 2;
    mBlock = cOSPixelBlock::New(int(info.width), int(info.height),
                                yuv ? cOSPixelBlock::kScreenBuffer : cOSPixelBlock::kRGBA);
    if (!mBlock)
        return;
    // VideoCB may run from here on, so the block and the picture's place must be ready before.
    mHandle = device->Start(device, input, mode, VideoCB, this);
    AIRegisterTicks(TickOf(this));
    mTicking = true;
}

cVideoButton::~cVideoButton()
{
    if (mTicking)
        AIUnregisterTicks(TickOf(this));
    // A handle exists only if the constructor accepted mDevice, so mDevice is not null here.
    if (mHandle && mDevice->Stop)
        mDevice->Stop(mDevice, mHandle);
    mHandle = nullptr;
    delete mBlock;
}

int cVideoButton::VideoCB(VideoBlock* frame, void* user)
{
    auto* button = static_cast<cVideoButton*>(user);
    // A frame that comes while one is waiting is dropped, not queued.
    if (!button || !frame || !button->mBlock || button->mPending.load(std::memory_order_acquire))
        return 1;
    button->mBlock->Copy(frame);
    button->mPending.store(true, std::memory_order_release);
    // The interface thread shows it at its next ticks.
    PostTick();
    return 1;
}

void cVideoButton::Ticks()
{
    if (!mPending.load(std::memory_order_acquire))
        return;
    // Without an image the frame is skipped, but the flag is still cleared below so that later
    // frames get through.
    if (mReq && mReq->image) {
        mBlock->BlitToBlock(0, 0, mBlock->width, mBlock->height, mX, mY, mWidth, mHeight, mReq->image);
        if (mReq->refreshFunction)
            mReq->refreshFunction(mReq, mX, mY, mWidth, mHeight);
    }
    // Cleared only after the drawing; earlier, VideoCB could overwrite the block while it is read.
    mPending.store(false, std::memory_order_release);
}

void cVideoButton::FreeVButton(void* button)
{
    delete static_cast<cVideoButton*>(button);
}

int InitVideoButton(HReq* req, int id, VideoDevice* device, int input, int mode)
{
    HMenu* gadget = ChercheBoutonReq(req, id);
    if (!gadget)
        return 0;
    gadget->freeData = new cVideoButton(device, input, mode, req, id);
    gadget->freeFunction = cVideoButton::FreeVButton;
    return 1;
}
